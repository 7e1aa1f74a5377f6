// The selection query: trusses, joists and cassettes, walls and roof
// surfaces that meet the ticked conditions join the selection, the
// conditions combined with And or Or.
#pragma once

#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxCtrl.h"

#include <vector>

class CKapDoc;
class CObArray;
class CQueryTree;
class CRObject;
class CRRoofSurface;
class CRTruss;
class CRWall;

class CRSelQuery : public CDialog
{
public:
    enum { IDD = 415, IDC_PLACE = 1134, IDC_AND = 1026, IDC_OR = 1027, IDC_CONDITIONS = 4097 };
    enum { nSlots = 30 };

    explicit CRSelQuery(CWnd* pParent = nullptr);
    ~CRSelQuery() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // One condition slot as the condition list leaves it.
    struct Slot
    {
        bool bEnabled = false;
        double dValue = 0.0;
        short nCompare = 0;
    };
    // Equal within 0.001, greater and less strictly; other comparisons
    // never match.
    static bool bMatches(double v, const Slot& slot);
    // The values of the truss for the slot; empty when it has none.
    static std::vector<double> aTrussValues(CKapDoc* pDoc, CRTruss* pTruss, int nSlot);
    // The objects the slots select, in the order trusses, joists and
    // cassettes, walls, roof surfaces.
    static void vQuery(CKapDoc* pDoc, const Slot aSlots[nSlots], bool bOr, CObArray& aFound);
    static bool bTrussSelected(CKapDoc* pDoc, CRTruss* pTruss, const Slot aSlots[nSlots], bool bOr);
    static bool bWallSelected(CRWall* pWall, const Slot aSlots[nSlots], bool bOr);
    static bool bSurfaceSelected(CRRoofSurface* pSurface, const Slot aSlots[nSlots], bool bOr);
    // Shown in the active frame: every non-background layer while it shows
    // all layers, else the layers shown for its current layer.
    static bool bConsidered(CKapDoc* pDoc, CRObject* pObject);

    CStatic m_place;
    CQueryTree* m_pConditions = nullptr;
    Slot m_aSlots[nSlots];
};
