unit Orders;

{ The orders of the shop and the file they are kept in. }

interface

uses
  SysUtils, Classes;

type
  TOrderState = (osOpen, osShipped, osCancelled);

  TOrder = class
  public
    Number: Integer;
    Customer: string;
    Date: TDateTime;
    Quantity: Integer;
    Total: Currency;
    Payment: Integer;
    Express: Boolean;
    Notes: string;
    State: TOrderState;
  end;

  TOrderList = class
  private
    FItems: TList;
    FModified: Boolean;
    function GetCount: Integer;
    function GetItem(Index: Integer): TOrder;
  public
    constructor Create;
    destructor Destroy; override;
    function Add: TOrder;
    procedure Delete(Order: TOrder);
    function Find(Number: Integer): TOrder;
    procedure LoadFromFile(const FileName: string);
    procedure SaveToFile(const FileName: string);
    property Count: Integer read GetCount;
    property Items[Index: Integer]: TOrder read GetItem; default;
    property Modified: Boolean read FModified write FModified;
  end;

const
  MaxQuantity = 999;

resourcestring
  SOrderNotFound = 'Order %d was not found.';
  SInvalidQuantity = 'The quantity must be between 1 and %d.';
  SStatusOpen = 'Open';
  SStatusShipped = 'Shipped';
  SStatusCancelled = 'Cancelled';
  SFileFilter = 'Order files (*.ord)|*.ord|All files (*.*)|*.*';
  SReadError = 'The file "%s" could not be read:'#13#10'%s';

function StateText(State: TOrderState): string;

implementation

function StateText(State: TOrderState): string;
begin
  case State of
    osShipped: Result := SStatusShipped;
    osCancelled: Result := SStatusCancelled;
  else
    Result := SStatusOpen;
  end;
end;

constructor TOrderList.Create;
begin
  inherited Create;
  FItems := TList.Create;
end;

destructor TOrderList.Destroy;
var
  I: Integer;
begin
  for I := 0 to FItems.Count - 1 do
    TOrder(FItems[I]).Free;
  FItems.Free;
  inherited Destroy;
end;

function TOrderList.GetCount: Integer;
begin
  Result := FItems.Count;
end;

function TOrderList.GetItem(Index: Integer): TOrder;
begin
  Result := TOrder(FItems[Index]);
end;

function TOrderList.Add: TOrder;
var
  I, Last: Integer;
begin
  Last := 0;
  for I := 0 to Count - 1 do
    if Items[I].Number > Last then Last := Items[I].Number;
  Result := TOrder.Create;
  Result.Number := Last + 1;
  Result.Date := Date;
  Result.Quantity := 1;
  FItems.Add(Result);
  FModified := True;
end;

procedure TOrderList.Delete(Order: TOrder);
begin
  FItems.Remove(Order);
  Order.Free;
  FModified := True;
end;

function TOrderList.Find(Number: Integer): TOrder;
var
  I: Integer;
begin
  for I := 0 to Count - 1 do
  begin
    Result := Items[I];
    if Result.Number = Number then Exit;
  end;
  raise Exception.CreateFmt(SOrderNotFound, [Number]);
end;

{ One order a line: number, customer, date, quantity, total, payment, express, state, notes;
  separated by tabs. }

procedure TOrderList.LoadFromFile(const FileName: string);
var
  Lines, Fields: TStringList;
  I: Integer;
  Order: TOrder;
begin
  Lines := TStringList.Create;
  Fields := TStringList.Create;
  try
    try
      Lines.LoadFromFile(FileName);
      for I := 0 to Lines.Count - 1 do
      begin
        Fields.Text := StringReplace(Lines[I], #9, #13#10, [rfReplaceAll]);
        Order := Add;
        Order.Number := StrToInt(Fields[0]);
        Order.Customer := Fields[1];
        Order.Date := StrToDate(Fields[2]);
        Order.Quantity := StrToInt(Fields[3]);
        Order.Total := StrToCurr(Fields[4]);
        Order.Payment := StrToInt(Fields[5]);
        Order.Express := Fields[6] = '1';
        Order.State := TOrderState(StrToInt(Fields[7]));
        if Fields.Count > 8 then Order.Notes := Fields[8];
      end;
    except
      on E: Exception do
        raise Exception.CreateFmt(SReadError, [FileName, E.Message]);
    end;
    FModified := False;
  finally
    Fields.Free;
    Lines.Free;
  end;
end;

procedure TOrderList.SaveToFile(const FileName: string);
const
  Flags: array[Boolean] of string = ('0', '1');
var
  Lines: TStringList;
  I: Integer;
begin
  Lines := TStringList.Create;
  try
    for I := 0 to Count - 1 do
      with Items[I] do
        Lines.Add(Format('%d'#9'%s'#9'%s'#9'%d'#9'%s'#9'%d'#9'%s'#9'%d'#9'%s',
          [Number, Customer, DateToStr(Date), Quantity, CurrToStr(Total), Payment,
           Flags[Express], Ord(State), StringReplace(Notes, #13#10, ' ', [rfReplaceAll])]));
    Lines.SaveToFile(FileName);
    FModified := False;
  finally
    Lines.Free;
  end;
end;

end.
