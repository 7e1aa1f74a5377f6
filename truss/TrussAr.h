// Lists of trusses. The list never owns its trusses; it carries a parallel
// list of mark names beside the pointers.
#pragma once

#include "core/RObAr.h"

class CKapDoc;
class CRTruss;

class CRTrussAr : public CRObAr
{
public:
    CRTrussAr() = default;
    // The names first, then the pointers, as readers of the pair expect.
    CRTrussAr(const CRTrussAr& src);
    CRTrussAr& operator=(const CRTrussAr& src);

    CRTruss* pGetTruss(INT_PTR i) const { return reinterpret_cast<CRTruss*>(GetAt(i)); }
    // A slot left empty carries nothing a reader could take back: the list
    // closes up before it is written, and a mark name beside it goes too.
    void vDropEmptySlots();
    // nMode 0 first unifies the mark groups; 128 leaves the geometry alone.
    void vUpdateAll(int nMode, CKapDoc* pDoc);
    void vUnifyMarkGroups(CKapDoc* pDoc);
    // How much longer than each truss resting on a return the longest
    // truss of its mark in pList runs (0 for the others), as its start
    // extension.
    void vUpdateStartExtensions(CRTrussAr* pList);
    // Each truss's support and load-transfer data from the trusses as they
    // stand, stage by stage over the whole array.
    void vUpdateSupportAndLoadData(CKapDoc* pDoc);
    // Stages nFirst to nLast of that update, whatever the load-transfer
    // setting: an opened project has its design lines and supports at once.
    void vRunAuxStages(int nFirst, int nLast, CKapDoc* pDoc);
    // The support and link pass after members were drawn: unless nFlag has
    // 128 each truss is first refitted to what it is linked to and takes up
    // the free ends that meet it (truss/TrussPosts.cpp).
    void vUpdateSupports(int nFlag, CKapDoc* pDoc);

    // The project's truss block: the shared values of every mark, the own
    // quantities per mark and production set, the trusses and their pairs;
    // loading then rebuilds what the trusses derive from them.
    void Serialize(CArchive& ar) override;
    // The values one mark's trusses share, as the block keeps them; the
    // document behind the archive gives the format and the settings.
    static void vWriteMarkRecord(CArchive& ar, CRTruss& truss);
    static void vReadMarkRecord(CArchive& ar, CRTruss& truss);

    CStringArray m_aNames;

protected:
    const CRuntimeClass* pGetElementClass() const override;
    bool bOwnsReadElements(const CArchive& ar) const override;
};
