unit OrderDlg;

{ Enters a new order or changes one. }

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls, ExtCtrls,
  BaseDlg, Orders;

type
  TOrderDialog = class(TBaseDialog)
    CustomerLabel: TLabel;
    QuantityLabel: TLabel;
    PaymentLabel: TLabel;
    NotesLabel: TLabel;
    CustomerEdit: TEdit;
    QuantityEdit: TEdit;
    PaymentCombo: TComboBox;
    ExpressCheck: TCheckBox;
    NotesMemo: TMemo;
    procedure FormShow(Sender: TObject);
    procedure OkButtonClick(Sender: TObject);
  protected
    function HelpResourceName: string; override;
  public
    Order: TOrder;
  end;

function EditOrder(AOrder: TOrder; IsNew: Boolean): Boolean;

implementation

{$R *.DFM}

resourcestring
  SNewOrderCaption = 'New order';
  SEditOrderCaption = 'Order %d';
  SCustomerMissing = 'Please enter the customer''s name.';

function EditOrder(AOrder: TOrder; IsNew: Boolean): Boolean;
begin
  with TOrderDialog.Create(Application) do
  try
    if IsNew then
      Caption := SNewOrderCaption
    else
      Caption := Format(SEditOrderCaption, [AOrder.Number]);
    Order := AOrder;
    Result := ShowModal = mrOk;
  finally
    Free;
  end;
end;

function TOrderDialog.HelpResourceName: string;
begin
  Result := 'ORDERHELP';
end;

procedure TOrderDialog.FormShow(Sender: TObject);
begin
  CustomerEdit.Text := Order.Customer;
  QuantityEdit.Text := IntToStr(Order.Quantity);
  PaymentCombo.ItemIndex := Order.Payment;
  ExpressCheck.Checked := Order.Express;
  if Order.Notes <> '' then NotesMemo.Text := Order.Notes;
end;

procedure TOrderDialog.OkButtonClick(Sender: TObject);
var
  Quantity: Integer;
begin
  if Trim(CustomerEdit.Text) = '' then
  begin
    CustomerEdit.SetFocus;
    raise Exception.Create(SCustomerMissing);
  end;
  Quantity := StrToIntDef(QuantityEdit.Text, 0);
  if (Quantity < 1) or (Quantity > MaxQuantity) then
  begin
    QuantityEdit.SetFocus;
    raise Exception.CreateFmt(SInvalidQuantity, [MaxQuantity]);
  end;
  Order.Customer := Trim(CustomerEdit.Text);
  Order.Quantity := Quantity;
  Order.Payment := PaymentCombo.ItemIndex;
  Order.Express := ExpressCheck.Checked;
  Order.Notes := NotesMemo.Text;
  ModalResult := mrOk;
end;

end.
