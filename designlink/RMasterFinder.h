// The master truss of an intermediate floor joist: the nearest parallel
// main member that carries a dormer (with a design file when asked) and
// onto whose line the joist's midpoint projects.
#pragma once

class CKapDoc;
class CRTruss;

class CRMasterFinder
{
public:
    CRMasterFinder(CKapDoc* pDoc, bool bNeedDesignFile) : m_pDoc(pDoc), m_bNeedDesignFile(bNeedDesignFile) {}
    // Null when no member qualifies; the first of equally near ones wins.
    CRTruss* pFind(CRTruss& joist) const;

private:
    CKapDoc* m_pDoc;
    bool m_bNeedDesignFile;
};
