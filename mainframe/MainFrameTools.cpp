// The drawing and editing tools of the menus and toolbars: which command
// each one starts, whether choosing a running tool again restarts it, and
// the shared rules that enable and check their items.
#include "mainframe/MainFrame.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapDoc.h"
#include "roofgen/RAutoFrame.h"
#include "roofgen/RCmdPlaneMacro.h"
#include "roofgen/RCmdRoof.h"
#include "roofgen/RCmdRoofMan.h"
#include "roofgen/RCmdSurf.h"
#include "commands/RCmdArc.h"
#include "commands/RCmdBeamMacro.h"
#include "commands/RCmdCamera.h"
#include "commands/RCmdDecking.h"
#include "commands/RCmdDistance.h"
#include "commands/CmdInsertQRCode.h"
#include "commands/CmdRichText.h"
#include "commands/RCmd3DDrawingObject.h"
#include "commands/RCmdHelpLine.h"
#include "commands/RCmdImageRect2Pnt.h"
#include "commands/RCmdLayoutGrid.h"
#include "commands/RCmdLine.h"
#include "commands/RCmdMLine.h"
#include "commands/RCmdMoveSymb.h"
#include "commands/RCmdPolygon.h"
#include "commands/RCmdRectangle2Pnt.h"
#include "commands/RCmdSel.h"
#include "commands/RCmdSplitObject.h"
#include "commands/RCmdViewPort.h"
#include "commands/RCommand.h"
#include "construction/RCmdAutoPlanes.h"
#include "construction/RCmdBracing.h"
#include "construction/RCmdDormer.h"
#include "construction/RCmdFloorMacro.h"
#include "construction/RCmdGuide.h"
#include "construction/RCmdHoistLoad.h"
#include "construction/RCmdInfillSection.h"
#include "construction/RCmdInterBeam.h"
#include "construction/RCmdLoadArea.h"
#include "construction/RCmdMacro.h"
#include "construction/RCmdManCut.h"
#include "construction/RCmdManLoadTransfer.h"
#include "construction/RCmdMatchHeight.h"
#include "construction/RCmdOpening.h"
#include "construction/RCmdRoofSection.h"
#include "construction/RCmdTrussRegion.h"
#include "construction/RCmdWall.h"
#include "core/RSelAr.h"
#include "drawing/RSpaceLine.h"
#include "floor/RCmdDrawIndividualCassette.h"
#include "runtime/ClassNames.h"
#include "truss/TrussAr.h"
#include "trussedit/RCmdMarks.h"
#include "trussedit/RCmdTruss.h"
#include "trussedit/RCmdTrussCopy.h"
#include "trussedit/RCmdTrussPlane.h"
#include "views/KapView.h"

#include <new>
#include <type_traits>

namespace frametools
{

enum EStart : BYTE
{
    // Choosing the tool while it runs leaves it running.
    START_SAME,
    // Choosing it again ends the running command and starts a fresh one.
    START_RESTART,
    // No step command: the frame ends the running command and does the
    // tool's work at once.
    START_NONE,
};

// Rules beyond U1 to U19 for the commands that share the update handler.
enum ERule : BYTE
{
    RULE_NONE = 0,
    RULE_ALWAYS_ENABLED = 100,
    RULE_ALWAYS_DISABLED,
    RULE_ARCHIVE_SAVE,
    RULE_FLOOR_MODE,
    RULE_PLAIN_RANGE,
};

using PFN_CREATE = CRCommand* (*)(UINT nID);
using PFN_RUN = void (*)(CMainFrame& frame, UINT nID);

template <class T>
CRCommand* pCreate(UINT nID)
{
    if constexpr (std::is_constructible_v<T, UINT>)
    {
        return new T(nID);
    }
    else
    {
        auto* pCommand = new T;
        pCommand->nCmdID = nID;
        return pCommand;
    }
}

// AutoFrame asks its questions area by area itself; the command that was
// running ends first, as command 32814 ends it.
void vRunAutoFrame(CMainFrame& frame, UINT)
{
    frame.vEndActiveCommand();
    CRAutoFrame(0).vRun(pGetActiveDoc());
}

// A row either makes the tool's command object or, for a tool that is no
// step command, runs the tool's work.
struct CRToolRow
{
    UINT nID;
    EStart eStart;
    BYTE nRule;
    PFN_CREATE pfnCreate;
    PFN_RUN pfnRun = nullptr;
};

const CRToolRow g_aTools[] = {
    {32781, START_RESTART, 3, &pCreate<CRHlPnt>},
    {32782, START_RESTART, 3, &pCreate<CRHlPar>},
    {32783, START_RESTART, 3, &pCreate<CRCmdHlCenter>},
    {32882, START_SAME, 3, &pCreate<CRCmdSlPnt>},
    {32936, START_RESTART, 2, &pCreate<CRCmdHelpCircle>},
    {32937, START_RESTART, 2, &pCreate<CRCmdHelpCircle2Pnt>},
    {32938, START_RESTART, 2, &pCreate<CRCmdHelpCircle3Pnt>},
    {32785, START_RESTART, 2, &pCreate<CRCmdDistance>},
    {32784, START_SAME, 1, &pCreate<CRCmdMLine>},
    {32995, START_SAME, 13, &pCreate<CRCmdMoveMultMLine>},
    {33114, START_SAME, 3, &pCreate<CRCmdModuleLine>},
    {32840, START_RESTART, 3, &pCreate<CRCmdSelArea>},
    {32869, START_SAME, 1, &pCreate<CRCmdLine>},
    {32866, START_SAME, 1, &pCreate<CRCmdLine>},
    {32867, START_SAME, 1, &pCreate<CmdRichText>},
    {32991, START_SAME, 1, &pCreate<CRCmdCircle>},
    {33080, START_SAME, 1, &pCreate<CRCmdArc>},
    {33077, START_SAME, 1, &pCreate<CRCmdRectangle2Pnt>},
    {33118, START_SAME, 1, &pCreate<CRCmdPolygon>},
    {33238, START_SAME, 1, &pCreate<CRCmdImageRect2Pnt>},
    {2398, START_SAME, 1, &pCreate<CCmdInsertQRCode>},
    {32975, START_SAME, 4, &pCreate<CRCmdPolygon>},
    {33113, START_SAME, 2, &pCreate<CRCmdSplitObject>},
    {33116, START_SAME, 3, &pCreate<CRCmdRoofSection>},
    {33120, START_SAME, 2, &pCreate<CRCmd3DDrawingObject>},
    {33121, START_SAME, 2, &pCreate<CRCmd3DDrawingObject>},
    {33111, START_SAME, 2, &pCreate<CRCmdLayoutGrid>},
    {32883, START_SAME, 3, &pCreate<CRCmdMoveArr>},
    {33046, START_SAME, 17, &pCreate<CRCmdMoveSymb>},
    {33002, START_SAME, 8, &pCreate<CRCmdMoveTrussmark>},
    {32791, START_SAME, 3, &pCreate<CRCmdWall>},
    {33301, START_SAME, 3, &pCreate<CRCmdWall>},
    {33040, START_SAME, 4, &pCreate<CRCmdOpening>},
    {33227, START_SAME, 3, &pCreate<CRCmdOpening>},
    {33332, START_SAME, 2, &pCreate<CRCmdOpening>},
    {32790, START_SAME, 2, &pCreate<CRCmdMacro>},
    {33248, START_SAME, 4, &pCreate<CRCmdTruss>},
    {32841, START_SAME, 4, &pCreate<CRCmdRoof>},
    {32859, START_SAME, 4, &pCreate<CRCmdRoofMan>},
    {32849, START_SAME, 4, &pCreate<CRCmdSurf>},
    {32837, START_SAME, 5, &pCreate<CRCmdPlaneMacro>},
    {32836, START_SAME, 2, &pCreate<CRCmdGuide>},
    {33039, START_SAME, 4, &pStartAutoPlanes},
    {33112, START_SAME, 6, &pStartDormerWizard},
    {32997, START_RESTART, 0, &pStartMatchHeight},
    {33195, START_RESTART, 0, &pStartGenerateSection},
    {32793, START_SAME, 4, &pCreate<CRCmdTruss>},
    {33028, START_SAME, 4, &pCreate<CRCmdTruss>},
    {33226, START_SAME, 3, &pCreate<CRCmdTruss>},
    {33017, START_RESTART, 14, &pCreate<CRCmdInfillSection>},
    {32839, START_RESTART, 6, &pCreate<CRCmdTrussPlane>},
    {33117, START_SAME, 3, &pCreate<CRCmdTrussFromPoly>},
    {33029, START_SAME, 9, pCreate<CRCmdBracing>},
    {33122, START_RESTART, 15, &pCreate<CRCmdBeamMacro>},
    {32850, START_SAME, 8, &pCreate<CRCmdCollect>},
    {32851, START_SAME, 8, &pCreate<CRCmdUnique>},
    {33048, START_SAME, 8, &pCreate<CRCmdLittOrder>},
    {32845, START_RESTART, 0, &pCreateTrussCopyCommand},
    {32846, START_RESTART, 0, &pCreateTrussCopyCommand},
    {32847, START_RESTART, 0, &pCreateTrussCopyCommand},
    {32992, START_SAME, 0, &pCreateCopyPlateCommand},
    {33273, START_SAME, 0, &pCreateCopyLoadCombinationsCommand},
    {33106, START_RESTART, 0, &pStartManualCut},
    {33185, START_SAME, 0, &pCreate<CRCmdInterBeam>},
    {33110, START_SAME, 16, &pCreate<CRCmdManLoadTransfer>},
    {33269, START_SAME, 0, &pStartLoadAreaExclude},
    {33115, START_SAME, 3, &pCreate<CRCmdHoistLoad>},
    {33119, START_SAME, 3, &pCreate<CRCmdLoadArea>},
    {33221, START_RESTART, 7, &pCreate<CRCmdFloorMacro>},
    {33331, START_SAME, 3, &pCreate<CRCmdDeckingBoundary>},
    {33366, START_SAME, 3, &pCreate<CRCmdDeckingBoundary>},
    {33333, START_SAME, 3, &pCreate<CRCmdDrawDeckingComponent>},
    {33348, START_RESTART, 3, &pStartCassetteWizardCommand},
    {33369, START_RESTART, 3, &pStartCassetteWizardCommand},
    {33282, START_RESTART, 2, &pCreate<CRCmdViewPort>},
    {33286, START_RESTART, 2, &pCreate<CRCmd3DViewPort>},
    {32904, START_SAME, 3, &pCreate<CmdAlignViewPort2D>},
    {32942, START_RESTART, 2, &pCreate<CRCmdCamera>},
    {33129, START_NONE, 4, nullptr, &vRunAutoFrame},
    // Ids of the drawing range without a tool of their own wait with a
    // command that does nothing.
    {33109, START_SAME, RULE_PLAIN_RANGE, &pCreate<CRCommand>},
    {33123, START_SAME, RULE_PLAIN_RANGE, &pCreate<CRCommand>},
    {33124, START_SAME, RULE_PLAIN_RANGE, &pCreate<CRCommand>},
};

// Commands of other areas whose items follow the same rules.
struct CRSharedRule
{
    UINT nID;
    BYTE nRule;
};

const CRSharedRule g_aSharedRules[] = {
    {2347, 2},
    {33242, 2},
    {33101, 2},
    {33102, 2},
    {33131, 2},
    {3089, 3},
    {3091, 3},
    {3092, 3},
    {32771, 3},
    {32848, 3},
    {33056, 3},
    {33081, 3},
    {33257, 3},
    {33347, 3},
    {32887, RULE_ALWAYS_ENABLED},
    {0xE103, RULE_ALWAYS_DISABLED},
    {0xE104, RULE_ALWAYS_DISABLED},
    {32852, RULE_ALWAYS_DISABLED},
    {33311, RULE_ALWAYS_DISABLED},
    {3112, RULE_ARCHIVE_SAVE},
    {33229, RULE_FLOOR_MODE},
    {32998, 12},
    {33014, 3},
    {893, 18},
    {33189, 18},
    {3095, 19},
    // The roof-only commands of the settings and truss menus.
    {33097, 6},
    {33194, 6},
};

enum : UINT
{
    ID_WALL_MACRO = 32790,
    ID_ENTER_TEXT = 32867,
    ID_SELECT_AREA = 32840,
    ID_COPY_PLATE = 32992,
    ID_COPY_LOAD_COMBINATIONS = 33273,
    ID_COPY_QUANTITY = 32845,
    ID_COPY_DISTRIBUTED = 32847,
    ID_MANUAL_CUT = 33106,
    ID_LOAD_AREA_EXCLUDE = 33269,
    ID_GENERATE_SECTION = 33195,
    ID_MATCH_HEIGHT = 32997,
    ID_AUTO_PLANES = 33039,
    ID_INTER_BEAM = 33185,
    ID_ROOF_SETTING = 893,
    ID_CEILING_SETTING = 33189,
    IDS_SAVE_ARCHIVE = 61862,
    IDS_REARCHIVE = 61863,
};
enum : int
{
    nCommonNewSurfaceKind = 208,
    nCommonFloorMode = 245,
    nCommonLoadTransfer = 72,
    nTestFlagCommandMessages = 40,
    nTypeObjectSelection = 69,
};

const CRToolRow* pFindTool(UINT nID)
{
    for (const CRToolRow& row : g_aTools)
        if (row.nID == nID)
            return &row;
    return nullptr;
}

int nFindRule(UINT nID)
{
    if (const CRToolRow* pRow = pFindTool(nID))
        return pRow->nRule;
    for (const CRSharedRule& rule : g_aSharedRules)
        if (rule.nID == nID)
            return rule.nRule;
    return RULE_NONE;
}

// The active plan view shows no selected paper-space panel.
bool bNoPanel()
{
    CKapView* pView = pGetActiveKapView();
    return pView == nullptr || pView->pGetSelectedPanelObject() == nullptr;
}

bool bHasObjects(CObArray* pArray) { return pArray != nullptr && pArray->GetSize() > 0; }

// The beam macro needs one of its macros switched on for the project's code.
bool bBeamMacrosAvailable(CKapDoc* pDoc)
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    CRProgramData* pData = pApp != nullptr ? pApp->pGetMacroManager() : nullptr;
    return pData != nullptr && pData->macroManager.bAnyBeamMacro(pDoc->eDesignCode);
}

CRCommand* pCreateCommand(PFN_CREATE pfnCreate, UINT nID)
{
    try
    {
        return pfnCreate(nID);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
} // namespace frametools

BOOL CMainFrame::bOnToolCommand(UINT nID)
{
    using namespace frametools;
    const CRToolRow* pRow = pFindTool(nID);
    if (pRow == nullptr)
        return FALSE;
    if (pRow->pfnRun != nullptr)
    {
        pRow->pfnRun(*this, nID);
        return TRUE;
    }
    if (pRow->eStart == START_SAME && m_pCommand != nullptr && m_pCommand->nCmdID == nID)
        return TRUE;
    if (nID == ID_COPY_PLATE || nID == ID_COPY_LOAD_COMBINATIONS || nID == ID_MANUAL_CUT || nID == ID_MATCH_HEIGHT ||
        nID == ID_LOAD_AREA_EXCLUDE || nID == ID_GENERATE_SECTION || nID == ID_AUTO_PLANES || nID == ID_INTER_BEAM ||
        (nID >= ID_COPY_QUANTITY && nID <= ID_COPY_DISTRIBUTED))
    {
        // These take their source from the selection, which the running
        // command lets go of when it ends.
        CRCommand* pCopy = pCreateCommand(pRow->pfnCreate, nID);
        if (pCopy == nullptr)
            return TRUE;
        if (m_pCommand != nullptr)
            m_pCommand->vTerminate();
        vSetCommand(pCopy);
        return TRUE;
    }
    // Text entered from the object selection keeps what is selected.
    const bool bKeepSelection = nID == ID_ENTER_TEXT && m_pCommand != nullptr &&
                                nGetObjectTypeID(m_pCommand) == nTypeObjectSelection;
    if (m_pCommand != nullptr && !bKeepSelection)
        m_pCommand->vTerminate();
    if (nID == ID_WALL_MACRO && m_TestFlags.nGet(nTestFlagCommandMessages) > 1)
        AfxMessageBox("Byter kommando", MB_OK);
    // From now on points of objects are selected, also when the area
    // command was running already.
    if (nID == ID_SELECT_AREA)
        m_nSelectMode = 2;
    // A command that cannot be made leaves the terminated one active.
    vSetCommand(pCreateCommand(pRow->pfnCreate, nID));
    return TRUE;
}

void CMainFrame::OnUpdateToolCommand(CCmdUI* pCmdUI)
{
    using namespace frametools;
    const int nRule = nFindRule(pCmdUI->m_nID);
    // A tool without a rule of its own is always there to be chosen.
    if (nRule == RULE_NONE && pFindTool(pCmdUI->m_nID) != nullptr)
    {
        pCmdUI->Enable(TRUE);
        return;
    }
    vUpdateByToolRule(pCmdUI, nRule);
    // Automatic roof surfaces are built over the project's walls: without a
    // wall there is nothing to build them over.
    if (pCmdUI->m_nID == ID_AUTO_PLANES)
    {
        CKapDoc* pDoc = pGetActiveDoc();
        if (pDoc == nullptr || !bHasObjects(pDoc->pGetWallAr()))
            pCmdUI->Enable(FALSE);
    }
}

void CMainFrame::vUpdateByToolRule(CCmdUI* pCmdUI, int nRule)
{
    using namespace frametools;
    CKapDoc* pDoc = pGetActiveDoc();
    const bool bViewer = pDoc != nullptr && pDoc->bViewerFile != 0;
    const bool bNotFloor = pDoc != nullptr && !pDoc->bIsRestricted();
    const bool bTrusses = pDoc != nullptr && bHasObjects(pDoc->pGetTrussAr());
    const bool bSelection = pDoc != nullptr && bHasObjects(pDoc->pGetSelection());
    const bool bPanelFree = bNoPanel();
    const bool bRunning = m_pCommand != nullptr && m_pCommand->nCmdID == pCmdUI->m_nID;
    const int nSurfaceKind = pDoc != nullptr ? pDoc->nGetCommonInt(nCommonNewSurfaceKind) : -1;

    // -1: the rule leaves the check mark alone.
    auto vApply = [pCmdUI](bool bEnable, int nCheck) {
        pCmdUI->Enable(bEnable);
        if (nCheck >= 0)
            pCmdUI->SetCheck(nCheck);
    };
    const int nRunning = bRunning ? 1 : 0;
    switch (nRule)
    {
    case 1: vApply(bViewer, nRunning); break;
    case 2: vApply(bPanelFree, nRunning); break;
    case 3: vApply(bViewer && bPanelFree, nRunning); break;
    case 4: vApply(bViewer && bNotFloor, nRunning); break;
    case 5: vApply(bNotFloor, nRunning); break;
    case 6: vApply(bNotFloor, 0); break;
    case 7: vApply(bPanelFree, 0); break;
    case 8: vApply(bTrusses && bPanelFree, nRunning); break;
    case 9:
        vApply(bTrusses && bPanelFree, m_pCommand != nullptr && m_pCommand->nCmdID == 33029 ? 1 : 0);
        break;
    case 10: vApply(bSelection, 0); break;
    case 11: vApply(bSelection && m_nSelectMode != 2, 0); break;
    case 12:
    {
        const bool bConstruction = pDoc != nullptr && (bHasObjects(pDoc->pGetHelpLineAr()) ||
                                                       bHasObjects(pDoc->pGetHelpCircleAr()) ||
                                                       bHasObjects(pDoc->pGetSpaceAr()));
        vApply(bConstruction && bPanelFree, 0);
        break;
    }
    case 13: vApply(pDoc != nullptr && bHasObjects(pDoc->pGetMLineAr()), nRunning); break;
    case 14: vApply(bTrusses && bNotFloor, nRunning); break;
    case 15: vApply(pDoc != nullptr && bPanelFree && bBeamMacrosAvailable(pDoc), 0); break;
    case 16:
        vApply(pDoc != nullptr && pDoc->nGetCommonInt(nCommonLoadTransfer) != 0 && bTrusses && bPanelFree, 0);
        break;
    case 17: vApply(true, nRunning); break;
    case 18:
    {
        int nCheck = 0;
        if (pCmdUI->m_nID == ID_ROOF_SETTING)
            nCheck = nSurfaceKind == 0 ? 1 : 0;
        else if (pCmdUI->m_nID == ID_CEILING_SETTING)
            nCheck = nSurfaceKind == 1 ? 1 : 0;
        vApply(bNotFloor, nCheck);
        break;
    }
    case 19: pCmdUI->SetCheck(nSurfaceKind == 1 ? 1 : 0); break;
    case RULE_ALWAYS_ENABLED: pCmdUI->Enable(TRUE); break;
    case RULE_ALWAYS_DISABLED: pCmdUI->Enable(FALSE); break;
    case RULE_ARCHIVE_SAVE:
    {
        pCmdUI->Enable(FALSE);
        const bool bArchive = pDoc != nullptr && (pDoc->bArchiveLinked != 0 || pDoc->bAutoArchiveNew != 0);
        CString strText;
        strText.LoadString(bArchive ? IDS_REARCHIVE : IDS_SAVE_ARCHIVE);
        pCmdUI->SetText(strText);
        break;
    }
    case RULE_FLOOR_MODE:
        vApply(bPanelFree, pDoc != nullptr && pDoc->nGetCommonInt(nCommonFloorMode) == 1 ? 1 : 0);
        break;
    case RULE_PLAIN_RANGE: vApply(true, nRunning); break;
    default: break;
    }
}
