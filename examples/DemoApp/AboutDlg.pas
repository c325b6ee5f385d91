unit AboutDlg;

{ The program's name, version and licence. }

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls, ExtCtrls,
  BaseDlg;

type
  TAboutDialog = class(TBaseDialog)
    ProductLabel: TLabel;
    VersionLabel: TLabel;
    CreditsMemo: TMemo;
  end;

procedure ShowAbout;

implementation

{$R *.DFM}

resourcestring
  SLicense = 'This program is free to use.'#9'No warranty.';
  SVersion = 'Version %s (build %d)';

const
  ProgramVersion = '1.2';
  ProgramBuild = 15;

procedure ShowAbout;
begin
  with TAboutDialog.Create(Application) do
  try
    VersionLabel.Caption := Format(SVersion, [ProgramVersion, ProgramBuild]);
    CreditsMemo.Lines.Add(SLicense);
    ShowModal;
  finally
    Free;
  end;
end;

end.
