program Fit;

uses
  Forms,
  Controls in 'Controls.pas' {ControlsForm};

begin
  Application.Initialize;
  Application.CreateForm(TControlsForm, ControlsForm);
  Application.Run;
end.
