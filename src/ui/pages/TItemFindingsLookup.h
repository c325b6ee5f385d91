#pragma once
// Which items of the pages the workbench's checks found something in, looked up by item. The
// list is made again on the first question after the findings changed.
#include <unordered_set>

#include <QObject>

#include "ui/grids/TItemRef.h"

namespace localizer {

class TWorkbench;

class TItemFindingsLookup : public QObject {
    Q_OBJECT
public:
    TItemFindingsLookup(const TWorkbench& workbench, QObject* parent);

    bool HasFindings(const TItemRef& item) const;

private:
    const TWorkbench& workbench_;
    mutable bool stale_ = true;
    mutable std::unordered_set<const void*> items_;
};

}  // namespace localizer
