inherited SelectModuleGroupForm: TSelectModuleGroupForm
  Caption = 'Select Module Group'
  object dbgGroups: TDBGrid
    Options = [dgTitles, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection]
    ReadOnly = True
    Columns = <
      item
        Caption = 'Group Name'
        Width = 180
      end
      item
        Caption = 'Remarks'
      end>
  end
end
