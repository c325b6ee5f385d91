unit Main;

{ The main window: the list of orders with its menus. }

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls, ExtCtrls,
  ComCtrls, Menus, Orders;

type
  TMainForm = class(TForm)
    FilterPanel: TPanel;
    FilterLabel: TLabel;
    FilterCombo: TComboBox;
    NewButton: TButton;
    OrderList: TListView;
    StatusBar: TStatusBar;
    MainMenu: TMainMenu;
    FileMenu: TMenuItem;
    FileNewItem: TMenuItem;
    FileOpenItem: TMenuItem;
    FileSaveItem: TMenuItem;
    FileSeparator: TMenuItem;
    FileExitItem: TMenuItem;
    OrderMenu: TMenuItem;
    OrderEditItem: TMenuItem;
    OrderDeleteItem: TMenuItem;
    OrderShipItem: TMenuItem;
    HelpMenu: TMenuItem;
    HelpContentsItem: TMenuItem;
    HelpAboutItem: TMenuItem;
    OrderPopup: TPopupMenu;
    PopupEditItem: TMenuItem;
    PopupDeleteItem: TMenuItem;
    PopupShipItem: TMenuItem;
    OpenDialog: TOpenDialog;
    procedure FormCreate(Sender: TObject);
    procedure FormCloseQuery(Sender: TObject; var CanClose: Boolean);
    procedure FilterComboChange(Sender: TObject);
    procedure NewOrderClick(Sender: TObject);
    procedure EditOrderClick(Sender: TObject);
    procedure DeleteOrderClick(Sender: TObject);
    procedure ShipOrderClick(Sender: TObject);
    procedure FileOpenClick(Sender: TObject);
    procedure FileSaveClick(Sender: TObject);
    procedure FileExitClick(Sender: TObject);
    procedure HelpContentsClick(Sender: TObject);
    procedure HelpAboutClick(Sender: TObject);
  private
    FOrders: TOrderList;
    FFileName: string;
    function SelectedOrder: TOrder;
    procedure ShowOrders;
    procedure SaveOrders;
  end;

var
  MainForm: TMainForm;

implementation

uses
  OrderDlg, AboutDlg;

{$R *.DFM}

resourcestring
  SConfirmDelete = 'Delete order %d for %s?';
  SConfirmExit = 'There are unsaved changes.'#13#10'Save them before you quit?';
  SOrderCount = '%d orders';
  SUntitled = 'Untitled';
  SSaved = 'Saved %s';
  STotal = 'Total: %s';

procedure TMainForm.FormCreate(Sender: TObject);
begin
  FOrders := TOrderList.Create;
  FilterCombo.ItemIndex := 0;
  OpenDialog.Filter := SFileFilter;
  ShowOrders;
end;

procedure TMainForm.FormCloseQuery(Sender: TObject; var CanClose: Boolean);
begin
  if FOrders.Modified then
    case MessageDlg(SConfirmExit, mtConfirmation, [mbYes, mbNo, mbCancel], 0) of
      mrYes: SaveOrders;
      mrCancel: CanClose := False;
    end;
end;

function TMainForm.SelectedOrder: TOrder;
begin
  if OrderList.Selected = nil then Abort;
  Result := TOrder(OrderList.Selected.Data);
end;

procedure TMainForm.ShowOrders;
var
  I: Integer;
  Sum: Currency;
  Order: TOrder;
begin
  Sum := 0;
  OrderList.Items.BeginUpdate;
  try
    OrderList.Items.Clear;
    for I := 0 to FOrders.Count - 1 do
    begin
      Order := FOrders[I];
      if (FilterCombo.ItemIndex > 0) and (Ord(Order.State) <> FilterCombo.ItemIndex - 1) then Continue;
      with OrderList.Items.Add do
      begin
        Caption := IntToStr(Order.Number);
        Data := Order;
        SubItems.Add(Order.Customer);
        SubItems.Add(DateToStr(Order.Date));
        SubItems.Add(CurrToStrF(Order.Total, ffCurrency, 2));
        SubItems.Add(StateText(Order.State));
      end;
      Sum := Sum + Order.Total;
    end;
  finally
    OrderList.Items.EndUpdate;
  end;
  StatusBar.Panels[0].Text := Format(SOrderCount, [OrderList.Items.Count]);
  StatusBar.Panels[1].Text := Format(STotal, [CurrToStrF(Sum, ffCurrency, 2)]);
  if FFileName = '' then
    Caption := Application.Title + ' - ' + SUntitled
  else
    Caption := Application.Title + ' - ' + ExtractFileName(FFileName);
end;

procedure TMainForm.SaveOrders;
begin
  if FFileName = '' then
  begin
    if not OpenDialog.Execute then Abort;
    FFileName := OpenDialog.FileName;
  end;
  FOrders.SaveToFile(FFileName);
  StatusBar.Panels[1].Text := Format(SSaved, [ExtractFileName(FFileName)]);
end;

procedure TMainForm.FilterComboChange(Sender: TObject);
begin
  ShowOrders;
end;

procedure TMainForm.NewOrderClick(Sender: TObject);
var
  Order: TOrder;
begin
  Order := FOrders.Add;
  if not EditOrder(Order, True) then FOrders.Delete(Order);
  ShowOrders;
end;

procedure TMainForm.EditOrderClick(Sender: TObject);
begin
  if EditOrder(SelectedOrder, False) then
  begin
    FOrders.Modified := True;
    ShowOrders;
  end;
end;

procedure TMainForm.DeleteOrderClick(Sender: TObject);
var
  Order: TOrder;
begin
  Order := SelectedOrder;
  if MessageDlg(Format(SConfirmDelete, [Order.Number, Order.Customer]), mtConfirmation, [mbYes, mbNo], 0) = mrYes then
  begin
    FOrders.Delete(Order);
    ShowOrders;
  end;
end;

procedure TMainForm.ShipOrderClick(Sender: TObject);
begin
  SelectedOrder.State := osShipped;
  FOrders.Modified := True;
  ShowOrders;
end;

procedure TMainForm.FileOpenClick(Sender: TObject);
begin
  if not OpenDialog.Execute then Exit;
  FOrders.Free;
  FOrders := TOrderList.Create;
  FFileName := OpenDialog.FileName;
  FOrders.LoadFromFile(FFileName);
  ShowOrders;
end;

procedure TMainForm.FileSaveClick(Sender: TObject);
begin
  SaveOrders;
end;

procedure TMainForm.FileExitClick(Sender: TObject);
begin
  Close;
end;

procedure TMainForm.HelpContentsClick(Sender: TObject);
begin
  Application.HelpCommand(HELP_FINDER, 0);
end;

procedure TMainForm.HelpAboutClick(Sender: TObject);
begin
  ShowAbout;
end;

end.
