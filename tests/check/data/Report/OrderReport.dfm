object ReportForm: TReportForm
  Left = 100
  Top = 50
  Caption = 'Order report'
  object Orders: TTable
    DatabaseName = 'DBDEMOS'
    TableName = 'orders.db'
    IndexName = 'ByCustomer'
    IndexDefs = <
      item
        Name = 'ByCustomer'
        Fields = 'CustNo'
      end>
  end
  object OrderQuery: TQuery
    SQL.Strings = (
      'select * from orders where CustNo = :CustNo')
    ParamData = <
      item
        DataType = ftInteger
        Name = 'CustNo'
        ParamType = ptInput
      end>
  end
  object NameEdit: TDBEdit
    Left = 8
    Top = 8
    DataField = 'Company'
  end
  object Report: TQuickRep
    object Band: TQRBand
      object ExportLabel: TQRLabel
        Caption = '0& (export)'
      end
      object ImportLabel: TQRLabel
        Caption = '5& (import)'
      end
      object TotalLabel: TQRLabel
        Caption = '&Total'
      end
      object TaxLabel: TQRLabel
        Caption = '&Tax'
      end
      object CompanyText: TQRDBText
        DataField = 'Company'
      end
    end
  end
end
