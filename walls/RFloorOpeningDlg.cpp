// The floor-opening sheet and its opening page.
#include "walls/ROpeningDlg.h"

#include "app/KapDoc.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/RCommon.h"
#include "runtime/DlgHelpers.h"
#include "walls/ROpening.h"
#include "walls/ROpeningProps.h"
#include "truss/Truss.h"
#include "trussprops/RTrussTralvek.h"

#include <algorithm>

namespace kvflooropeningdlg
{
constexpr UINT nCaption = 62145;
constexpr int nSettingFloorPlacement = 325;
} // namespace kvflooropeningdlg

BEGIN_MESSAGE_MAP(CRFloorOpeningDlg, CRPropPage)
    ON_BN_CLICKED(IDC_MULTIPLE, OnPlacementClicked)
    ON_BN_CLICKED(IDC_SPACED, OnPlacementClicked)
    ON_BN_CLICKED(IDC_LM_TRIMMER, OnLMTrimmerClicked)
    ON_BN_CLICKED(IDC_CRASH_DECK, OnCrashDeckClicked)
END_MESSAGE_MAP()

CRFloorOpeningDlg::CRFloorOpeningDlg(CROpeningSheet* pSheet) : CRPropPage(IDD), m_pSheet(pSheet)
{
    // Ties each radio button to the value stored in the opening, so that reading and showing go
    // through the same pairs.
    m_trimmerLevel.vAdd(IDC_BOTTOM_SUPPORTED, 0);
    m_trimmerLevel.vAdd(IDC_TOP_SUPPORTED, 1);
    m_placement.vAdd(IDC_MULTIPLE, CROpening::PLACEMENT_MULTIPLE);
    m_placement.vAdd(IDC_SPACED, CROpening::PLACEMENT_SPACED);
}

CRFloorOpeningDlg::~CRFloorOpeningDlg() = default;

void CRFloorOpeningDlg::vShowPlacementPicture(int nPlacement)
{
    const UINT nBitmap = nPlacement == CROpening::PLACEMENT_SPACED ? IDB_SPACED : IDB_MULTIPLE;
    vShowKeptBitmap(GetDlgItem(IDC_PLACEMENT_PICTURE), STM_SETIMAGE, m_pPlacementBitmap, nBitmap);
}

BOOL CRFloorOpeningDlg::OnInitDialog()
{
    CRPropPage::OnInitDialog();
    vInitItems(this);
    // Without a first opening there are no values to show, and the controls stay as the base class
    // set them up.
    if (m_aOpenings.GetSize() == 0 || m_aOpenings.pGetAt(0) == nullptr)
        return TRUE;
    const CROpening& ref = *m_aOpenings.pGetAt(0);
    vShowRadio(m_trimmerLevel, OPENING_TRIMMER_LEVEL, ref.nGetTrimmerLevel());
    vShowRadio(m_placement, OPENING_PLACEMENT, ref.m_nPlacement);
    // The picture stands for one placement, so it is shown at the start only when the openings
    // agree on it.
    if (bOpeningsAgree(OPENING_PLACEMENT, m_aOpenings, 0))
        vShowPlacementPicture(ref.m_nPlacement);
    vShowCheck(IDC_AUTOMATIC, OPENING_AUTOMATIC, ref.bIsAutomatic());
    // The ply and trimmer options exist on floor openings alone; for another kind of opening their
    // boxes are shown from false.
    const auto* pFloor = dynamic_cast<const CRFloorOpening*>(&ref);
    vShowCheck(IDC_TWO_PLY_TRIMMERS, OPENING_TWO_PLY_TRIMMER, pFloor != nullptr && pFloor->m_bTwoPlyTrimmer);
    vShowCheck(IDC_TWO_PLY_JOISTS, OPENING_TWO_PLY_JOISTS, pFloor != nullptr && pFloor->m_bTwoPlyJoists);
    vShowCheck(IDC_LM_TRIMMER, OPENING_LM_TRIMMER, pFloor != nullptr && pFloor->m_bLMTrimmer);
    // Called directly so that the top-supported button and the trimmer page match the state just
    // shown, before the user has clicked anything.
    OnLMTrimmerClicked();
    vShowCheck(IDC_USE_FOR_DECKING, OPENING_USE_FOR_DECKING, ref.m_bUseForDecking);
    return TRUE;
}

void CRFloorOpeningDlg::OnPlacementClicked()
{
    int nPlacement = 0;
    if (m_placement.bGetValue(this, nPlacement))
        vShowPlacementPicture(nPlacement);
}

void CRFloorOpeningDlg::OnLMTrimmerClicked()
{
    // A negative result means there is no definite state to act on, so the button and the page
    // stay as they are.
    const int nState = nGetCheck(IDC_LM_TRIMMER);
    if (nState < 0)
        return;
    if (CWnd* pTop = GetDlgItem(IDC_TOP_SUPPORTED))
        pTop->EnableWindow(nState == 1 ? FALSE : TRUE);
    if (m_pSheet != nullptr)
        m_pSheet->vShowTrimmerPage(nState == 1);
}

void CRFloorOpeningDlg::OnCrashDeckClicked() { vEnableCrashDeck(); }

void CRFloorOpeningDlg::OnOK()
{
    vApplyItems();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    int nLevel = 0, nPlacement = 0;
    // False when no button gives a value. The level or placement is then not written, and openings
    // with differing values keep their own.
    const bool bLevel = m_trimmerLevel.bGetValue(this, nLevel);
    const bool bPlacement = m_placement.bGetValue(this, nPlacement);
    const int nAutomatic = nGetCheck(IDC_AUTOMATIC), nTwoPlyTrimmers = nGetCheck(IDC_TWO_PLY_TRIMMERS);
    const int nTwoPlyJoists = nGetCheck(IDC_TWO_PLY_JOISTS), nLM = nGetCheck(IDC_LM_TRIMMER);
    const int nDecking = nGetCheck(IDC_USE_FOR_DECKING);
    // The chosen placement is also stored in the project's common settings, apart from the
    // openings themselves.
    if (bPlacement)
        pDoc->pGetCommon()->vSetInt(kvflooropeningdlg::nSettingFloorPlacement, nPlacement);
    for (INT_PTR i = 0; i < m_aOpenings.GetSize(); ++i)
    {
        CROpening* p = m_aOpenings.pGetAt(i);
        if (p == nullptr)
            continue;
        if (bLevel)
            p->vSetTrimmerLevel(nLevel);
        if (bPlacement)
            p->m_nPlacement = nPlacement;
        // The check boxes share one rule: 1 sets the option, 0 clears it and a negative state
        // leaves each opening's own value alone.
        if (nAutomatic >= 0)
            p->vSetAutomatic(nAutomatic == 1);
        if (nDecking >= 0)
            p->m_bUseForDecking = nDecking == 1;
        // What follows belongs to floor openings; any other kind has received its common values by
        // now and is skipped.
        auto* pFloor = dynamic_cast<CRFloorOpening*>(p);
        if (pFloor == nullptr)
            continue;
        if (nTwoPlyTrimmers >= 0)
            pFloor->m_bTwoPlyTrimmer = nTwoPlyTrimmers == 1;
        if (nTwoPlyJoists >= 0)
            pFloor->m_bTwoPlyJoists = nTwoPlyJoists == 1;
        if (nLM >= 0)
            pFloor->m_bLMTrimmer = nLM == 1;
    }
    CRPropPage::OnOK();
}

CROpeningSheet::CROpeningSheet(CWnd* pParentWnd) : CRPropertySheet(kvflooropeningdlg::nCaption, pParentWnd) {}

CROpeningSheet::~CROpeningSheet() = default;

INT_PTR CROpeningSheet::DoModal()
{
    m_pFloorPage = std::make_unique<CRFloorOpeningDlg>(this);
    // The page works on its own list of the same openings. Both pages are held by the sheet,
    // because AddPage keeps a pointer and they must outlive the modal loop.
    m_pFloorPage->m_aOpenings.Append(m_aOpenings);
    AddPage(m_pFloorPage.get());
    m_pLoadPage = std::make_unique<CRFloorOpeningLoadDlg>(m_aOpenings);
    AddPage(m_pLoadPage.get());
    // One opening gets the joist-product page for its first trimmer of the
    // product, or for the template of new ones; the check box brings it in.
    CRTruss* pJoist = nullptr;
    if (m_aOpenings.GetSize() == 1)
    {
        auto* pFloor = dynamic_cast<CRFloorOpening*>(m_aOpenings[0]);
        CKapDoc* pDoc = pGetActiveDoc();
        if (pFloor != nullptr && pFloor->m_bLMTrimmer && pDoc != nullptr)
        {
            const CGPointArray& aOutline = pFloor->m_Outline;
            const INT_PTR nCorners = std::min<INT_PTR>(aOutline.GetSize(), 4);
            // The edges are tried in order until one yields a joist. With four corners, i = 3
            // pairs corner 3 with (3 + 1) % 4 = 0 and closes the outline; without corners the loop
            // does not run.
            for (INT_PTR i = 0; i < nCorners && pJoist == nullptr; ++i)
                pJoist = pFindEdgeJoist(pDoc, aOutline[i], aOutline[(i + 1) % nCorners], true, pFloor);
        }
        if (pJoist == nullptr)
            pJoist = pGetLMTrimmerTemplate();
    }
    if (pJoist != nullptr)
    {
        m_pJoistPage = std::make_unique<CRTrussTralvek>();
        m_pJoistPage->vPrepareForOpening(pJoist);
        // The page is prepared but not added here. vShowTrimmerPage adds it when the floor page
        // starts with the box ticked or the user ticks it.
        m_pTrimmerPage = m_pJoistPage.get();
    }
    return CRPropertySheet::DoModal();
}

void CROpeningSheet::vShowTrimmerPage(bool bShow)
{
    if (m_pTrimmerPage == nullptr)
        return;
    // The index is negative while the page is not in the sheet. Testing it makes repeated calls
    // harmless: the page is not added twice, nor removed when absent.
    const int nIndex = GetPageIndex(m_pTrimmerPage);
    if (bShow && nIndex < 0)
        AddPage(m_pTrimmerPage);
    else if (!bShow && nIndex >= 0)
        RemovePage(nIndex);
}
