unit BaseDlg;

{ The common frame of the program's dialogs: OK, Cancel and Help below a line. Help shows the
  dialog's text from the QUICKHELP resources (Help.res). }

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls, ExtCtrls;

type
  TBaseDialog = class(TForm)
    ButtonBevel: TBevel;
    OkButton: TButton;
    CancelButton: TButton;
    HelpButton: TButton;
    procedure HelpButtonClick(Sender: TObject);
  protected
    function HelpResourceName: string; virtual;
  end;

function QuickHelpText(const Name: string): string;

implementation

{$R *.DFM}

function QuickHelpText(const Name: string): string;
var
  Stream: TResourceStream;
begin
  { FindResourceHInstance: the language library's copy when one is loaded }
  Stream := TResourceStream.Create(FindResourceHInstance(HInstance), Name, RT_RCDATA);
  try
    SetString(Result, PChar(Stream.Memory), Stream.Size);
    Result := PChar(Result);
  finally
    Stream.Free;
  end;
end;

function TBaseDialog.HelpResourceName: string;
begin
  Result := 'MAINHELP';
end;

procedure TBaseDialog.HelpButtonClick(Sender: TObject);
begin
  MessageDlg(QuickHelpText(HelpResourceName), mtInformation, [mbOK], 0);
end;

end.
