// The frame of a member's plan drawing: which pass and draw mode draw which
// part, in which order, and the colours of the design state. The symbols
// themselves are drawn in TrussSymbols*.cpp, the mark and the annotations in
// TrussMarkText*.cpp.
#include "truss/Truss.h"
#include "views/DrawCacheScope.h"
#include "truss/TrussDraw.h"

#include "app/KapDoc.h"
#include "drawing/RShowMode.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxFrame.h"
#include "loads/RLoadArea.h"
#include "loads/RTrussAuxData.h"
#include "printing/RPrintColor.h"
#include "trussdata/RFormats.h"
#include "project/AppFlags.h"
#include "app/KapMDIChildFrame.h"
#include "view3d/RColorTable.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "views/RViewTransform.h"
#include "views/DegMath.h"
#include "platform/win32/WinFile.h"

#include <memory_resource>
#include <unordered_set>

namespace kvtrussdraw
{
// These numbers are the indices handed to uGetFlag and bShow. They have to agree with the flags of
// the show mode and cannot be renumbered here alone.
enum
{
    SHOW_VIEW_MARK = 5,
    SHOW_TRUSSES = 6,
    SHOW_CENTRE_LINES = 8,
    SHOW_TRUSS_MARK = 10,
    SHOW_LOAD_UNIFORMITY = 11,
    SHOW_SUPPORTS = 28,
    SHOW_SUPPORT_CHECK = 42,
    SHOW_DASHED_BEAMS = 45,
    SHOW_INTERMEDIATE_CENTRE_LINES = 48,
    SHOW_TIMBER_CENTRE_LINES = 49,
    SHOW_OUTPUT_COLOURS = 53,
    SHOW_WALL_PANELS = 55,
    SHOW_STUDS = 56,
    SHOW_LOAD_DISTRIBUTION = 61,
    SHOW_JOIST_SOPS = 75,
};

enum
{
    MODE_MARK_SET = 1,
    MODE_PRINT = 2,
    MODE_QUICK = 3,
    MODE_DXF = 4,
    MODE_PREVIEW = 9,
};

// Apart from the single truss line colour these come in pairs, the fill directly after its line: 9
// and 10 for a good design, 11 and 12 for a failed one.
enum
{
    COLOR_TRUSS_LINE = 4,
    COLOR_NO_ZQP_LINE = 5,
    COLOR_NO_ZQP = 6,
    COLOR_NO_DIM_LINE = 7,
    COLOR_NO_DIM = 8,
    COLOR_DIM_OK_LINE = 9,
    COLOR_DIM_OK = 10,
    COLOR_DIM_ERR_LINE = 11,
    COLOR_DIM_ERR = 12,
    COLOR_DEFLECT_LINE = 24,
    COLOR_DEFLECT = 25,
    COLOR_PREDESIGN_LINE = 30,
    COLOR_PREDESIGN = 31,
    COLOR_WALL_PANEL_LINE = 32,
    COLOR_WALL_PANEL = 33,
};

// The DXF layer names of the string table.
enum : UINT
{
    IDS_LAYER_TRUSS = 64481,
    IDS_LAYER_INFILL = 64480,
    IDS_LAYER_TRUSSMARKS = 64628,
    IDS_LAYER_INFILLMARKS = 61890,
    IDS_LAYER_VALLEY_FRAMES = 61891,
    IDS_LAYER_GABLE_LADDERS = 61892,
};

// Zoomed out below this scale the members are drawn unfilled.
constexpr double dFillScale = 0.2;

COLORREF crDisplay(short nIndex) { return crGetShadedColor(nIndex, false, -1); }

double dScaleX(CRDrawContext* pContext)
{
    const CRViewTransform* pTransform = pContext->pGetTransform();
    // The fallback of 0.1 lies below dFillScale, so a context without a transform counts as zoomed
    // out.
    return pTransform != nullptr ? pTransform->dScaleX : 0.1;
}

// Accepts a null context. The document of the view being drawn goes first; the active one serves
// only when there is no view or the view has none.
CKapDoc* pDocOf(CRDrawContext* pContext)
{
    if (CKapDoc* pDoc = pContext != nullptr && pContext->pGetView() != nullptr ? pContext->pGetView()->GetDocument()
                                                                               : nullptr)
        return pDoc;
    return pGetActiveDoc();
}

// Of a member's two fill sweeps the second does what the first did not.
bool bSweepFills(CRDrawContext* pContext, int nPass, bool bSecondSweep, bool bPrevFilled)
{
    // At scale 0.5 the first sweep fills and the second does not; at 0.1 it is the other way
    // round. Pass 2 does not fill in its first sweep at any scale.
    return bSecondSweep ? !bPrevFilled : dScaleX(pContext) > dFillScale && nPass != 2;
}

// The flag test is handed in as a function, so that bIsShownIn can ask a show mode and vDraw a
// drawing context by the same rule.
template <class Flag> bool bShownBy(const CRTruss& truss, Flag bFlag)
{
    return truss.m_Type.m_nFamily == 9 ? bFlag(SHOW_WALL_PANELS) : bFlag(SHOW_TRUSSES);
}

// The show flag of the active child window, where the joist markers are
// switched on and off.
bool bActiveChildShows(int nFlag)
{
    // DYNAMIC_DOWNCAST gives null for a window of another class, so a main window that is no MDI
    // frame, or a child of another kind, simply counts as not showing the flag.
    auto* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (pMain == nullptr)
        return false;
    auto* pChild = DYNAMIC_DOWNCAST(CKapMDIChildFrame, pMain->MDIGetActive());
    if (pChild == nullptr || pChild->pGetShowMode() == nullptr)
        return false;
    return pChild->pGetShowMode()->uGetFlag(nFlag) != 0;
}
} // namespace kvtrussdraw

bool bAnyTrussShown(const CRShowMode& showMode)
{
    using namespace kvtrussdraw;
    // The studs count here but not in bTrussOrPanelShown below; with only studs switched on the
    // two functions give different answers.
    return showMode.uGetFlag(SHOW_TRUSSES) != 0 || showMode.uGetFlag(SHOW_WALL_PANELS) != 0 ||
        showMode.uGetFlag(SHOW_STUDS) != 0;
}

bool bTrussOrPanelShown(const CRShowMode& showMode)
{
    using namespace kvtrussdraw;
    return showMode.uGetFlag(SHOW_TRUSSES) != 0 || showMode.uGetFlag(SHOW_WALL_PANELS) != 0;
}

bool bCentreLineShown(CRDrawContext* pContext, CRTruss* pTruss)
{
    using namespace kvtrussdraw;
    if (pContext == nullptr || pTruss == nullptr)
        return false;
    // The flags for families 5 and 2 can only add centre lines. When they are off the general flag
    // still decides, so these members are not exempt from it.
    const CRTrussType& type = pTruss->m_Type;
    if (type.m_nFamily == 5 && type.m_nVariant != 2 && pContext->bShow(SHOW_TIMBER_CENTRE_LINES))
        return true;
    if (type.m_nFamily == 2 && type.m_nVariant == 2 && pContext->bShow(SHOW_INTERMEDIATE_CENTRE_LINES))
        return true;
    return pContext->bShow(SHOW_CENTRE_LINES);
}

bool bDrawFilled(CRDrawContext* pContext, int nMode)
{
    using namespace kvtrussdraw;
    if (!CRAppFlags::pInstance()->bGet(0))
        return true;
    if (nMode == MODE_PRINT || pContext == nullptr)
        return true;
    // The view's sweep flag, set by vDraw around its sweeps, turns the answer round. Code that
    // draws parts can thus learn which sweep is running without being passed a parameter.
    const bool bSecond = pContext->pGetView() != nullptr && pContext->pGetView()->bSecondFillSweep != 0;
    const bool bZoomedIn = dScaleX(pContext) > dFillScale;
    return bSecond ? !bZoomedIn : bZoomedIn;
}

bool CRTruss::bIsShownIn(const CRShowMode& showMode) const
{
    return kvtrussdraw::bShownBy(*this, [&](int n) { return showMode.uGetFlag(n) != 0; });
}

// Returns whether this sweep fills, and gives colours for both line and fill. The choice runs in
// steps, each overriding the last: design state, then colours for output, then the adjustment to
// filled or unfilled.
bool CRTruss::bGetDrawColors(CRDrawContext* pContext, int nMode, int nPass, COLORREF& crLine, COLORREF& crFill,
                             bool bSecondSweep, bool bPrevFilled)
{
    using namespace kvtrussdraw;
    const bool bFilled = bSweepFills(pContext, nPass, bSecondSweep, bPrevFilled);
    CKapDoc* pDoc = pDocOf(pContext);
    const bool bPrintTest = pContext->bPrintTestFlag();
    // Without the context's print test flag, or in the mark set mode, the design state has no
    // influence and the truss gets the plain colours.
    if (nMode == MODE_MARK_SET || !bPrintTest)
    {
        crLine = crDisplay(COLOR_TRUSS_LINE);
        crFill = crDisplay(COLOR_NO_ZQP);
    }
    else
    {
        enum { PREDESIGN = 100, WALL_PANEL = 101 };
        int nState = m_nDesignState;
        // A designed truss prints in the colours of one that needs a design.
        if ((nState == 2 || nState == 3) && nMode == MODE_PRINT)
            nState = 1;
        // State 0 keeps the default pair below, even for a wall panel. For other states the design
        // code is asked first, so a panel not designed under it gets the predesign colours, not
        // those of a panel.
        if (nState != 0)
        {
            if (!m_Type.bIsDesignedUnderCode(pDoc != nullptr ? pDoc->eDesignCode : 0))
                nState = PREDESIGN;
            else if (m_Type.m_nFamily == 9)
                nState = WALL_PANEL;
        }
        short nLine = COLOR_NO_ZQP_LINE, nFill = COLOR_NO_ZQP;
        switch (nState)
        {
        case 1: nLine = COLOR_NO_DIM_LINE; nFill = COLOR_NO_DIM; break;
        case 2: nLine = COLOR_DIM_OK_LINE; nFill = COLOR_DIM_OK; break;
        case 3:
        {
            bool bFail0 = false, bFail1 = false, bDeflection = false;
            vGetFailFlags(pDoc, &bFail0, &bFail1, &bDeflection);
            // The deflection colours are for trusses where nothing else failed; one of the other
            // two flags is enough for the error colours.
            const bool bDeflectionOnly = bDeflection && !bFail0 && !bFail1;
            nLine = bDeflectionOnly ? COLOR_DEFLECT_LINE : COLOR_DIM_ERR_LINE;
            nFill = bDeflectionOnly ? COLOR_DEFLECT : COLOR_DIM_ERR;
            break;
        }
        case PREDESIGN: nLine = COLOR_PREDESIGN_LINE; nFill = COLOR_PREDESIGN; break;
        case WALL_PANEL: nLine = COLOR_WALL_PANEL_LINE; nFill = COLOR_WALL_PANEL; break;
        default: break;
        }
        crLine = crDisplay(nLine);
        crFill = crDisplay(nFill);
    }
    if (nMode == MODE_PRINT || pContext->bShow(SHOW_OUTPUT_COLOURS))
    {
        const CRPrintColor* pColor = pGetColor();
        CRFormats* pFormats = pDoc != nullptr ? pDoc->pGetFormats() : nullptr;
        // The truss's own colour goes before the colour of its type, but only under the print test
        // flag. If neither is switched on, the colours chosen above remain.
        if (pColor != nullptr && pColor->bUse && bPrintTest)
            crLine = crFill = pColor->crGet();
        else if (pFormats != nullptr && pFormats->bGetTypeFlag(m_Type.m_nFamily, m_Type.m_nVariant))
            crLine = crFill = pFormats->crGetColor(m_Type.m_nFamily, m_Type.m_nVariant);
    }
    // Only one of the two keeps the chosen colour. A filled member shows it in its area and gets
    // the common outline; an unfilled one shows it in its outline over the neutral fill.
    if (bFilled)
        crLine = crDisplay(COLOR_TRUSS_LINE);
    else
        crFill = crDisplay(COLOR_NO_ZQP);
    return bFilled;
}

// Sets pen and brush for one sweep. The returned value must be passed back in as bPrevFilled for
// the second sweep, which then does the opposite.
bool CRTruss::bSelectDrawColors(CRDrawContext* pContext, int nMode, int nPass, bool bSecondSweep, bool bPrevFilled)
{
    // A pass that only measures lays no colour anywhere: its sweeps need
    // only which of them fills, and a pen of the kind its curves follow.
    if (pContext->bMeasuresOnly())
    {
        pContext->pSelectSolidPen(1, RGB(0, 0, 0));
        return kvtrussdraw::bSweepFills(pContext, nPass, bSecondSweep, bPrevFilled);
    }
    COLORREF crLine = 0, crFill = 0;
    const bool bFilled = bGetDrawColors(pContext, nMode, nPass, crLine, crFill, bSecondSweep, bPrevFilled);
    // Asked for each sweep of every truss drawn: the context's own brush
    // and pen serve, without a pair made and deleted each time.
    pContext->vSelectSolidPair(crFill, crLine);
    return bFilled;
}

void CRTruss::vSetDxfLayer(CKapDoc* pDoc, int nPass)
{
    using namespace kvtrussdraw;
    if (pDoc == nullptr)
        return;
    const bool bTimber = m_Type.m_nFamily == 5;
    UINT nLayer = IDS_LAYER_TRUSS;
    // The order of the tests matters: the pass goes before the kind of member. The mark of a
    // valley frame therefore lands on the truss marks layer, and only its other parts on the layer
    // for valley frames.
    if (nPass == 8)
        nLayer = IDS_LAYER_GABLE_LADDERS;
    else if (nPass == 3)
        nLayer = bTimber ? IDS_LAYER_INFILLMARKS : IDS_LAYER_TRUSSMARKS;
    else if (m_Type.m_nFamily == 0 && m_Type.m_nVariant == 4)
        nLayer = IDS_LAYER_VALLEY_FRAMES;
    else if (bTimber)
        nLayer = IDS_LAYER_INFILL;
    pDoc->vSetDxfLayerName(nLayer);
}

// The colour is kept in the auxiliary data, so merely asking for it creates that data if the truss
// has none yet.
CRPrintColor* CRTruss::pGetColor() { return &pGetAuxData()->m_Color; }

// Pass 0 draws the member in one go, while the others take out parts: 1 and 2 the body, 3 the
// mark, 4 the supports, 8 and 9 the attached ladder, 10 the strongbacks. The early returns keep a
// pass from drawing the parts that follow, so a new part has to be placed with these returns in
// mind.
void CRTruss::vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass)
{
    using namespace kvtrussdraw;
    if (pDC == nullptr || pContext == nullptr || pContext->pGetView() == nullptr)
        return;
    // Three conditions must hold: the show flag of the member's kind, a visible layer, and a
    // position within the area drawn.
    if (!bShownBy(*this, [&](int n) { return pContext->bShow(n); }) || !pContext->bLayerVisible(nGetLayer()) ||
        !bVisibleInDC(pContext))
        return;
    CKapView* pView = pContext->pGetView();
    if (nMode == MODE_QUICK)
    {
        CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
        pContext->pSelectPen(&penWhite);
        // The quick line must not leave snap points behind. The earlier setting is kept and put
        // back, as the caller may have had collecting switched off already.
        const bool bWasCollecting = pContext->bSetCollectSnap(false);
        if (m_Type.m_nFamily == 4)
            vDrawBracing(pContext, nMode);
        else
            pContext->vLine(m_Pnt[0], m_Pnt[1]);
        pContext->bSetCollectSnap(bWasCollecting);
        return;
    }
    // The layer has to be set before anything is drawn, the load width included.
    if (nMode == MODE_DXF)
        vSetDxfLayer(pDocOf(pContext), nPass);
    pContext->pSetObject(this, nMode);
    // This comes ahead of the returns below, so the load width appears in each pass except 3, pass
    // 7 included, which draws nothing else.
    if (pContext->bShow(SHOW_LOAD_UNIFORMITY) && nPass != 3 && nMode != MODE_PREVIEW)
        vDrawLoadWidth(pDC, pContext, nMode, nPass);
    if (pContext->bShow(SHOW_TRUSS_MARK) && (nPass == 3 || nPass == 0))
        vDrawMark(pDC, pContext, nMode);
    if (nPass == 3)
        return;
    // Supports and the support check come from the design results; the
    // check draws nothing of its own.
    const bool bScene = pView->bSceneScreen != 0;
    if (nPass == 4)
    {
        // In this pass supports also go into a DXF drawing; pass 0, further down, draws them only
        // when the view is a scene screen.
        if (bHasDesignFile() && pContext->bShow(SHOW_SUPPORTS) && (bScene || nMode == MODE_DXF))
            vDrawSupports(pDC, pContext);
        return;
    }
    if (nPass == 7)
        return;
    if ((nPass == 0 || nPass == 10) && bHasDesignFile())
        vDrawStrongbacks(pDC, pContext);
    if (nPass == 10)
        return;

    CKapDoc* pDoc = pDocOf(pContext);
    const short nFamily = m_Type.m_nFamily;
    // Families 4, 6 and 9 get no joints and leave after the infill sections, without ladders, load
    // strips, view mark or gable restraints.
    const bool bSkipRest = nFamily == 4 || nFamily == 6 || nFamily == 9;
    bool bPrevFilled = false;
    // Pass 1 sweeps twice, once filled and once unfilled. bPrevFilled carries the outcome of the
    // first sweep into the second, so it must live outside the loop.
    const int nSweeps = nPass == 1 ? 2 : 1;
    for (int nSweep = 0; nSweep < nSweeps; ++nSweep)
    {
        // bDrawFilled reads this flag from the view. It is set back to 0 after the drawing of each
        // sweep, so that later drawing does not count as a second sweep.
        pView->bSecondFillSweep = nSweep == 1 ? 1 : 0;
        if (nPass == 0 || nPass == 1 || nPass == 2)
        {
            pContext->pSetObject(this, nMode);
            pContext->nSetType(10);
            bPrevFilled = bSelectDrawColors(pContext, nMode, nPass, nSweep == 1, bPrevFilled);
            // The scope needs the fill decision just made, and as a local object it lasts until
            // all parts of this sweep are drawn.
            const CRDrawCacheScope cacheScope(pView, nPass, bPrevFilled);
            const bool bCentre = bCentreLineShown(pContext, this);
            switch (nFamily)
            {
            case 1:
                if (nPass != 2)
                    vDrawColumn(pContext, nMode);
                break;
            case 4:
                if (nPass != 2)
                    vDrawBracing(pContext, nMode);
                break;
            case 6:
                if (nPass != 2)
                    vDrawGableLadder(pDC, pContext, nMode, bCentre ? 2 : 1);
                break;
            case 9:
                if (pContext->bShow(SHOW_WALL_PANELS))
                {
                    vDrawOutline(pContext, nMode, nPass);
                    if (nPass != 2)
                        vAddPanelSnapLines(&pView->pointBuffer, nMode);
                }
                vDrawStuds(pContext, nMode);
                break;
            default:
                // The tests go from the special to the general: dashed beams, then the post cross
                // of family 5 variant 10, then centre lines, and the outline for the rest. A
                // dashed beam stays dashed even when centre lines are switched on.
                if (nFamily == 2 && m_Type.m_nVariant != 2 && pContext->bShow(SHOW_DASHED_BEAMS))
                {
                    if (nPass != 2)
                        vDrawDashedBeam(pContext, nMode);
                }
                else if (nFamily == 5 && m_Type.m_nVariant == 10)
                    vDrawPostCross(pContext, nMode);
                else if (bCentre)
                    vDrawCentreLines(pContext, nMode, nPass);
                else
                {
                    vDrawOutline(pContext, nMode, nPass);
                }
                break;
            }
            if (!bSkipRest && nMode != MODE_PREVIEW)
                vDrawJoints(pDC, pContext);
        }
        pView->bSecondFillSweep = 0;
    }
    // Until it is designed, a profile truss sketches the layout of its sections.
    if (nPass == 0 || nPass == 1)
        for (INT_PTR i = 0; i < m_arInfillSections.GetSize(); ++i)
            m_arInfillSections[i]->vDrawUndesigned(this, pContext);
    if (bSkipRest)
        return;
    if (nPass == 0 || nPass == 8 || nPass == 9)
    {
        const bool bCentre = bCentreLineShown(pContext, this);
        const int nKind = nPass == 0 ? 0 : nPass == 8 ? 1 : 2;
        // Pass 0 draws the ladder in any case. Of the other two only one does: pass 8 when the
        // member shows its outline, pass 9 when it shows its centre line.
        if (nKind == 0 || (nKind == 1) != bCentre)
        {
            // The answer is not used here. The call is made only while the truss holds no chords,
            // and within a geometry pass a truss already noted as having none is not searched
            // again.
            if (m_aChords.GetSize() == 0)
                bTrussHasGeometry(*this, pDoc);
            // The ladder gets both sweeps in each of its passes, unlike the member itself, which
            // is swept twice in pass 1 only.
            for (int nSweep = 0; nSweep < 2; ++nSweep)
            {
                pView->bSecondFillSweep = nSweep == 1 ? 1 : 0;
                vDrawAttachedLadder(pDC, pContext, nMode, nKind);
            }
            pView->bSecondFillSweep = 0;
        }
    }
    if (nMode == MODE_MARK_SET && pContext->bShow(SHOW_LOAD_DISTRIBUTION) && pDoc != nullptr)
    {
        // Each load area is handed this truss and draws the strip that concerns it; entries of the
        // list that are not load areas are passed over.
        CRObAr* pAreas = pDoc->pGetLoadAreaAr();
        for (INT_PTR i = 0; i < pAreas->GetSize(); ++i)
            if (auto* pArea = dynamic_cast<CRLoadArea*>(pAreas->GetAt(i)))
                pArea->vDrawTrussStrip(pDC, pContext, nMode, this);
    }
    if (nMode != MODE_PREVIEW && pContext->bShow(SHOW_VIEW_MARK))
        vDrawViewMark(pDC, pContext, nMode);
    if (nPass == 0 && bHasDesignFile() && pContext->bShow(SHOW_SUPPORTS) && bScene)
        vDrawSupports(pDC, pContext);
    vDrawGableRestraints(pDC, pContext);
}

void CRJoistSOP::vDraw(CDC*, CRDrawContext* pContext, int nMode, int)
{
    // Visibility depends on the active child window's flag, not on the context being drawn, so the
    // context alone cannot switch these markers on.
    if (pContext == nullptr || !kvtrussdraw::bActiveChildShows(kvtrussdraw::SHOW_JOIST_SOPS) ||
        !pContext->bLayerVisible(nGetLayer()) || !bVisibleInDC(pContext))
        return;
    CPen penBlack(PS_SOLID, 1, RGB(0, 0, 0));
    pContext->pSelectPen(&penBlack);
    pContext->bSetCollectSnap(true);
    pContext->nSetType(0);
    pContext->pSetObject(this, nMode);
    const double c = dCosDeg(m_dValue), s = dSinDeg(m_dValue);
    const CGPoint& p = m_Pnt;
    // The corners of a diamond around the point, 50 to each side along the angle and 35 across it.
    // At 0 degrees they lie at (0, 35), (50, 0), (0, -35) and (-50, 0) from the centre.
    const CGPoint aPnts[4] = {CGPoint(p.x - 35.0 * s, p.y + 35.0 * c, p.z), CGPoint(p.x + 50.0 * c, p.y + 50.0 * s, p.z),
                              CGPoint(p.x + 35.0 * s, p.y - 35.0 * c, p.z), CGPoint(p.x - 50.0 * c, p.y - 50.0 * s, p.z)};
    pContext->vPolyline(aPnts, 4);
}

struct CRTrussGeometryPass::SState
{
    SState* pOuter = nullptr;
    // What the trusses below were found with: the count of this process's
    // file changes then.
    ULONGLONG nChanges = 0;
    // A pass notes nearly every truss of a house not designed yet, every
    // pass again: the notes come from one block, given back with the pass.
    std::pmr::monotonic_buffer_resource notes;
    // The set must stay declared after the block it takes memory from: members are destroyed in
    // reverse order, so the set goes first. Trusses are noted by address only.
    std::pmr::unordered_set<const CRTruss*> setWithout {&notes};
};

namespace kvtrussdraw
{
// Each thread has its own innermost pass, so threads neither see nor lock each other's notes.
thread_local CRTrussGeometryPass::SState* s_pGeometryPass = nullptr;
} // namespace kvtrussdraw

// Passes may be nested. Each remembers the one outside it and becomes the current one, starting
// with no notes and with the present count of file changes.
CRTrussGeometryPass::CRTrussGeometryPass() : m_pState(std::make_unique<SState>())
{
    m_pState->pOuter = kvtrussdraw::s_pGeometryPass;
    m_pState->nChanges = KvOwnFileChanges();
    kvtrussdraw::s_pGeometryPass = m_pState.get();
}

// Passes must end in the reverse order of their start and on the same thread, as the pointer
// simply goes back to the outer one. The state itself is freed after this, when it is no longer
// current.
CRTrussGeometryPass::~CRTrussGeometryPass() { kvtrussdraw::s_pGeometryPass = m_pState->pOuter; }

// Outside a pass this is just bHasGeometry. Within one, a truss found without geometry is
// remembered and answered with false from then on, until this process changes a file.
bool bTrussHasGeometry(CRTruss& truss, CKapDoc* pDoc)
{
    CRTrussGeometryPass::SState* pPass = kvtrussdraw::s_pGeometryPass;
    // A truss that holds chords is asked directly, even if it was noted before as having none.
    if (pPass == nullptr || truss.m_aChords.GetSize() > 0)
        return truss.bHasGeometry(pDoc);
    const ULONGLONG nBefore = KvOwnFileChanges();
    // A changed count may mean that a design has since been written for any of the noted trusses,
    // so all notes go, not just the one for this truss.
    if (nBefore != pPass->nChanges)
    {
        pPass->setWithout.clear();
        pPass->nChanges = nBefore;
    }
    if (pPass->setWithout.count(&truss) != 0)
        return false;
    const bool bHas = truss.bHasGeometry(pDoc);
    // Only a negative answer is noted, and only if no file changed during the search. Otherwise
    // the answer could already be out of date when it is stored.
    if (!bHas && KvOwnFileChanges() == nBefore)
        pPass->setWithout.insert(&truss);
    return bHas;
}
