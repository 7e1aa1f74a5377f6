// The master truss of an intermediate floor joist: the nearest parallel
// main member that carries a dormer (with a design file when asked) and
// onto whose line the joist's midpoint projects.
#pragma once

#include "core/ExtremeValue.h"

class CKapDoc;
class CRTruss;

// The search keeps, as the minimum tracker it is, the smallest distance seen
// and the truss that gave it.
class CRMasterFinder : public CGMinValue<double, CRTruss*>
{
public:
    CRMasterFinder() = default;
    CRMasterFinder(CKapDoc* pDoc, bool bNeedDesignFile) : m_pDoc(pDoc), m_bNeedDesignFile(bNeedDesignFile) {}
    // Null when no member qualifies; the first of equally near ones wins.
    CRTruss* pFind(CRTruss& joist) const;

private:
    CKapDoc* m_pDoc = nullptr;
    bool m_bNeedDesignFile = false;
};
