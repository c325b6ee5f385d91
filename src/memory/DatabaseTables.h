#pragma once
// The eight tables of the shared database with their fields, keys and indexes.
#include "memory/StoreTypes.h"

namespace localizer {

const TTableDef& LangListTable();
const TTableDef& StrIdxTable();
const TTableDef& TrnsHistTable();
const TTableDef& HiLightTable();
const TTableDef& HideTable();
const TTableDef& ModGrpsTable();
const TTableDef& ModGrps2Table();
const TTableDef& tblIniTable();

}  // namespace localizer
