// A truss the project holds only for its lists: the whole truss record and a
// quantity, per production set when the project counts by sets, but no
// place in the plan. It lives in the document's own list of basic trusses,
// so the layout, the 3D view and the linking of placed trusses never see it.
#pragma once

#include "platform/afx/AfxTempl.h"
#include "truss/Truss.h"

class CRBasicTruss : public CRTruss
{
    DECLARE_SERIAL(CRBasicTruss)
public:
    CRBasicTruss();
    // Takes the document's defaults for the type at the flat catalogue index.
    CRBasicTruss(CKapDoc* pDoc, int nTypeIndex);
    ~CRBasicTruss() override;

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    // Not added to any list; the copy has no fixed count and own count 0.
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vDraw(CDC*, CRDrawContext*, int, int) override {}
    void vDebugPrint(int) override {}
    void vWriteScript(CRScriptOut& out) override;
    bool bCommandEnabled(UINT nCommandId) override;

    int nGetCount() override { return bHasFixedCount() ? m_nFixedCount : nGetQuantity(false, 0); }
    bool bHasFixedCount() override { return m_nFixedCount != -1; }
    int nGetFixedCount() override { return m_nFixedCount; }
    void vSetFixedCount(int nCount) override { m_nFixedCount = nCount; }
    bool bTypeNoActive() override { return false; }
    void vSetTypeNoActive(int) override { m_bTypeNoActive = 0; }
    bool bIsPlaced() override { return false; }
    bool bIsBasicTruss() override { return true; }
    // A basic truss has no place, so its reference side never differs.
    bool bIdentical(int nCheck, CObArray* pTrusses) override { return nCheck == 6 || CRTruss::bIdentical(nCheck, pTrusses); }
    int nGetPieceCount(bool bPlies) override;
    CString GetTypeCode() const override;
    bool bTransferChamfer() const override { return false; }
    void vSetTransferChamfer(int) override {}
    double dGetSpan() override { return 0.0; }
    double dGetHipRaftBC() override { return 0.0; }
    int nGetWebType() override { return -1; }
    // A basic truss lists no related members.
    int nWriteTrussList(CKapDoc*, LPCTSTR, LPCTSTR) override { return 0; }

    // Without a plan there is nothing to chamfer against: every end rule
    // gives square ends, and the chamfer counts are the quantity.
    int bChamferFromFile(CKapDoc*) override { return nGetQuantity(false, 0); }
    int nCheckEqualChamfers(CKapDoc*, CRTrussAr*) override { return nGetQuantity(false, 0); }
    bool bChamferAtRoofLine0(const CRCommon&, CRRoofSurface*, CREdgeAngles& record) override;
    bool bChamferAtRoofLine1(const CRCommon&, CRRoofSurface*, CREdgeAngles& record) override;
    bool bChamferMainEnd(int iEnd, CREdgeAngles* pRecord) override;
    bool bChamferHipEnd(CKapDoc*, int iEnd, CREdgeAngles& record) override;
    bool bChamferEdges(CKapDoc*, CREdgeAngles& record) override;
    bool bChamferEdgesToPoint(CKapDoc*, CREdgeAngles& record) override;
    bool bChamferEdgesToLinked(const CRCommon&, CREdgeAngles& record) override;
    bool bChamferPlankEnd(int iEnd, CREdgeAngles& record) override;
    bool bChamferToRoofLine(CKapDoc*, CREdgeAngles& record) override;

    // A set the truss never had reads 0 and is entered with 0.
    int nGetSetQuantity(int nSet) override;
    void vSetSetQuantity(int nSet, int nQuantity) { m_mapSetQuantity.SetAt(nSet, nQuantity); }
    INT_PTR nGetSetQuantityCount() const { return m_mapSetQuantity.GetCount(); }

    // After the truss list is read the truss keeps the quantity of the stored
    // record of the same mark, -1 without one, whatever the links did.
    void vResolveLinks(CKapDoc* pDoc, CRTrussAr* pMarkSettings) override;
    void vCopyBasicValuesTo(CRBasicTruss& other);
    // Whether every basic truss of the list holds the same quantity for the set.
    static bool bAllSameSetQuantity(int nSet, CRTrussAr& aTrusses);

    int m_nOwnCount = 0;
    int m_nFixedCount = -1;
    CMap<int, int, int, int> m_mapSetQuantity;
};
