program localizer;

uses
  Forms,
  TfrmTranslationPack in 'TfrmTranslationPack.pas' {frmTranslationPack},
  TfrmAbstractDialog in 'TfrmAbstractDialog.pas' {frmAbstractDialog},
  TfrmNewLanguage in 'TfrmNewLanguage.pas' {frmNewLanguage},
  TfrmProjectOptions in 'TfrmProjectOptions.pas' {frmProjectOptions},
  TfrmWriteExchangeFile in 'TfrmWriteExchangeFile.pas' {frmWriteExchangeFile},
  TfrmInfo in 'TfrmInfo.pas' {frmInfo},
  TfrmSplash in 'TfrmSplash.pas' {frmSplash},
  TfrmTranslatorConfiguration in 'TfrmTranslatorConfiguration.pas' {frmTranslatorConfiguration},
  TChangeEnvLanguageForm in 'TChangeEnvLanguageForm.pas' {ChangeEnvLanguageForm},
  TSelectModuleGroupForm in 'TSelectModuleGroupForm.pas' {SelectModuleGroupForm},
  TfrmAutoTranslate in 'TfrmAutoTranslate.pas' {frmAutoTranslate},
  TfrmConfig in 'TfrmConfig.pas' {frmConfig},
  TDictionaryEditorForm in 'TDictionaryEditorForm.pas' {DictionaryEditorForm},
  TfrmSearch in 'TfrmSearch.pas' {frmSearch},
  TItemEditorForm in 'TItemEditorForm.pas' {ItemEditorForm},
  TfrmUserDefinedProperties in 'TfrmUserDefinedProperties.pas' {frmUserDefinedProperties},
  TfrmAddProperty in 'TfrmAddProperty.pas' {frmAddProperty},
  TfrmSpellCheck in 'TfrmSpellCheck.pas' {frmSpellCheck};

{$R *.RES}

begin
  Application.Initialize;
  Application.Title := 'vorlane Translator for Delphi';
  Application.HelpFile := 'localizer.hlp';
  Application.CreateForm(TfrmTranslationPack, frmTranslationPack);
  Application.Run;
end.
