/*
 * Runs the wizard as a state machine: vDo dispatches on nStep, and a step shows a modal page or
 * sets an input in the view, chooses the next nStep and, where no answer from the view is awaited,
 * posts ID_INPUT_COMPLETE to go on. Steps 0 to 5 gather settings and macros and leave the plan
 * untouched. Steps 6 to 8 ask for the insertion point and angle and then create walls, roof planes
 * and trusses inside one undo step. Steps 9 to 12 set the roof's height and finish. Leaving after
 * step 8 must take the created objects out again and turn undo back on, which vOnEscape, vFinish
 * and vTerminate share between them.
 */
#include "construction/RCmdGuide.h"

#include "app/KapApp.h"
#include "app/KapAppStartup.h"
#include "app/KapChildFrame.h"
#include "app/KapDC.h"
#include "app/KapDoc.h"
#include "app/ProjectFolders.h"
#include "app/RInputBar.h"
#include "commands/RCmdDecking.h"
#include "commands/RCmdSteps.h"
#include "roofgen/RRoofInputText.h"
#include "construction/RGuideSteps.h"
#include "construction/RRoofSettings.h"
#include "core/GeomFunc.h"
#include "core/RSelAr.h"
#include "designlink/MacroTrussMarks.h"
#include "designlink/MarkFiles.h"
#include "designlink/RZqpOrder.h"
#include "dialogs/RPrefSheet.h"
#include "dialogs/XamlDialog.h"
#include "floor/DeckingBoundaryDlg.h"
#include "floor/RDeckingBoundary.h"
#include "mainframe/MainFrame.h"
#include "mainframe/RLayoutUpdateGuard.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/win32/ui/WinUser.h"
#include "platform/winrt/WinRtActivation.h"
#include "roof/RMacroManager.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RWallMacroBas.h"
#include "roofgen/RPlaneMacroBas.h"
#include "roofgen/RPlaneMacroDlg.h"
#include "runtime/AppUtils.h"
#include "runtime/MenuHelpers.h"
#include "truss/Truss.h"
#include "trussdata/RDimensions.h"
#include "trussedit/RFindMatching.h"
#include "trussedit/RTrussMacroBas.h"
#include "trussedit/RTrussMacroDlg.h"
#include "trussedit/RoofModelQueries.h"
#include "trussedit/WallGeometry.h"
#include "trussedit/WallPlateData.h"
#include "trussprops/RTrussPref.h"
#include "views/KapView.h"
#include "views/RInput.h"
#include "views/RInputCoord.h"
#include "views/RInputSteps.h"
#include "views/RInputSurfHeight.h"
#include "walls/RWallMacroDlg.h"
#include "xamlcontrols/QelBrelXamlControls.h"

#include <algorithm>
#include <cmath>

namespace kvcmdguide
{
// The ID_ values are commands posted or sent to the main frame, or compared in bInUse; the IDS_
// values are string resources for prompts and captions.
enum : UINT
{
    ID_CANCEL = 32799,
    ID_EXECUTE = 32802,
    ID_ZOOM_FULL = 32787,
    ID_SETTINGS_ROOF = 32856,
    ID_SETTINGS_TRUSS = 32855,
    ID_SIMPLIFIED_INPUT = 33097,
    ID_INTERMEDIATE_JOISTS = 33185,
    IDS_SPECIFY_POINT = 62224,
    IDS_SPECIFY_ANGLE = 62225,
    IDS_Z_LEVEL = 62226,
    IDS_REF_POINT = 62528,
    IDS_TRUSS_WIZARD = 62531,
    IDS_FLOOR_WIZARD = 65420,
    ID_FLOOR_MACRO = 33221,
    ID_DECKING_AREA = 33331,
    ID_RECT_DECKING_AREA = 33366,
    IDS_BEAM_WIZARD = 61806,
};
// What a page's dialog reports back. The truss pages compare with RESULT_CANCEL, whereas the roof
// settings page ends with RESULT_XAML_CANCEL; each page's switch or test has to cover the value
// its own dialog gives.
enum : int
{
    RESULT_CANCEL = 2,
    RESULT_NEXT = 1099,
    RESULT_FINISH = 1100,
    RESULT_BACK = 1101,
    RESULT_XAML_CANCEL = 1102,
    RESULT_SIMPLIFIED = 1631,
};
constexpr short nPointFlags = 7;
constexpr short nAngleFlags = 8;
constexpr int nPlanesShowFlag = 51;
constexpr int nPlanesShowFlagOld = 7;
constexpr int nTrussesShowFlag = 6;
constexpr int nNewSurfaceKindSetting = 208;
constexpr int nFixedHeightSetting = 114;
constexpr int nFixedHeightReal = 8;
constexpr int nDefaultPitchReal = 7;
constexpr int nMatchingSetting = 152;
constexpr int nFloorTrussFlag = 29;
constexpr int nWallTopReal = 2;
constexpr int nDeckingValues = 57;
// Index into the array fetched with nDeckingValues, which therefore needs at least seven entries;
// bRunDeckingStep throws when it has fewer.
constexpr int nDeckingValueIndex = 6;
constexpr int nAllStages = 2047;
constexpr int nTestFlagMessages = 40;
constexpr int nTestFlagSkipHeightPass = 25;
constexpr int nTrussMacroKind = 100;
constexpr int nFloorMacroKind = 6;
constexpr int nBeamMacroKind = 8;
// The mode decides where a truss macro page gets its offer: nModeWizard asks the plane macro, the
// other two ask the macro manager for kind 6 (floor) or 8 (beam).
constexpr int nModeWizard = 1;
constexpr int nModeFloor = 3;
constexpr int nModeBeam = 5;

// The roof settings control being shown, for the hosting dialog's key
// callbacks; none while no roof settings page is up.
QelBrelXamlControls::IKapRoofSettings* g_pShownRoofSettings = nullptr;

CString strLoadGuideText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// Null when there is no main window or it is of another class, so callers test the result.
CMainFrame* pGuideFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// The flag has to be above 1; a value of 1 shows no messages.
bool bTestMessages()
{
    CMainFrame* pFrame = pGuideFrame();
    return pFrame != nullptr && pFrame->m_TestFlags.nGet(nTestFlagMessages) > 1;
}

// Posted and not called, so that the step that has just set nStep returns first and the modal
// pages do not nest inside one another.
void vPostNext() { vPostToMain(ID_INPUT_COMPLETE); }

// The settings pages are for an empty project only; in any other the guide
// goes on with the wall macro page.
bool bSkipSettingsPages(CKapDoc* pDoc, short& nStep)
{
    if (bIsEmptyProject(pDoc))
        return false;
    // Steps 0 and 1 both land here, so a project with content goes straight to step 2. The caller
    // must return at once when the result is true, since the next step is already posted.
    nStep = 2;
    vPostNext();
    return true;
}

// The truss macros the macro manager offers for a kind, made for the
// document; the caller owns them.
void vOfferedMacros(CKapDoc* pDoc, int nKind, CObArray& aOut)
{
    // Without the application object or its program data aOut stays as it was, which
    // nRunWizardTrussPage then treats as a page with nothing to offer.
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    CRProgramData* pData = pApp != nullptr ? pApp->pGetMacroManager() : nullptr;
    if (pData != nullptr)
        pData->macroManager.vCreateMacros(pDoc, nKind, 0, aOut);
}

// Emptying the list after the deletes leaves no dangling pointers behind, so a second call on the
// same list does nothing.
void vDeleteMacroList(CObArray& a)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        delete a[i];
    a.RemoveAll();
}

CKapDoc* pGuideDoc() { return pGetActiveDoc(); }
} // namespace kvcmdguide


// Sets up the state without running a step, for a derived command that has its own first step: a
// virtual call made from this constructor would reach the vDo of this class and not the derived
// one.
CRCmdGuide::CRCmdGuide(UINT nID, CROwnFirstStep)
{
    using namespace kvcmdguide;
    if (CMainFrame* pFrame = pGuideFrame())
    {
        // Remembered here and put back by vTerminate.
        m_bInfoWasVisible = pFrame->m_wndStatusBar.bInfoVisible();
        pFrame->m_wndStatusBar.vSetInfoVisible(FALSE);
    }
    nCmdID = nID;
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nID, 0));
    nStep = 0;
    m_bDeckingPage = 0;
}

// Runs step 0 during construction, so in an empty project with an active view the first page opens
// before the constructor returns.
CRCmdGuide::CRCmdGuide(UINT nID) : CRCmdGuide(nID, CROwnFirstStep{}) { vDo(); }

// The command owns the wall macro, the plane macro and the truss macros. Pages that were not
// reached left null pointers or an empty list, which need no test here.
CRCmdGuide::~CRCmdGuide()
{
    using namespace kvcmdguide;
    delete m_pWallMacro;
    delete m_pPlaneMacro;
    vDeleteTrussMacros();
}

// m_aTrussMacros and m_aTrussMacroPages run in parallel, one page number for each macro, and have
// to be changed together.
void CRCmdGuide::vDeleteTrussMacros()
{
    kvcmdguide::vDeleteMacroList(m_aTrussMacros);
    m_aTrussMacroPages.RemoveAll();
}

// Takes back the newest macro and its page number. An empty list is accepted, so the Back handling
// can call this without knowing whether a macro was chosen.
void CRCmdGuide::vDeleteLastTrussMacro()
{
    using namespace kvcmdguide;
    const INT_PTR n = m_aTrussMacros.GetSize();
    if (n == 0)
        return;
    delete m_aTrussMacros[n - 1];
    m_aTrussMacros.RemoveAt(n - 1);
    m_aTrussMacroPages.RemoveAt(n - 1);
}

// Goes through the virtual vOnEscape, so a derived command's own way of leaving applies to the
// shared pages as well. At steps 0 to 6 of this class that amounts to posting ID_COMMAND_END.
void CRCmdGuide::vEnd() { vOnEscape(); }

void CRCmdGuide::vDo()
{
    using namespace kvcmdguide;
    if (pGetActiveKapView() == nullptr)
        return;
    switch (nStep)
    {
    case 0: vRunRoofSettings(); return;
    case 1: vRunTrussPreferences(); return;
    case 2: vRunWallMacro(); return;
    case 3: vRunPlaneMacro(); return;
    case 4: vRunTrussMacros(); return;
    case 5: bRunDeckingStep(); return;
    case 6: vAskInsertPoint(); return;
    case 7: vAskAngle(); return;
    case 8: vPlaceMacros(); return;
    case 9: vAskReference(); return;
    case 10: vTakeReference(); return;
    case 11: vApplyHeight(); return;
    case 12: vFinish(); return;
    default: return;
    }
}

// ---- The pages ------------------------------------------------------------

void CRCmdGuide::vRunRoofSettings()
{
    using namespace kvcmdguide;
    CKapDoc* pDoc = pGuideDoc();
    if (bSkipSettingsPages(pDoc, nStep))
        return;
    const CString strCaption = strGetCommandMenuText(ID_SETTINGS_ROOF, 0);
    // The roof settings and the preference sheet take turns in this loop. Back on the sheet leaves
    // nStep at 0, so the settings are read anew from the document and the first page comes up
    // again; Next sets nStep to 1 and ends the loop.
    while (nStep == 0)
    {
        JsonObject settings;
        vBuildRoofSettings(pDoc, settings);
        // Both pointers start as null because activation can fail at either call. pControl then
        // stays null, the page is passed over and nResult keeps its preset RESULT_NEXT.
        IKvActivationFactory* pFactory = nullptr;
        IKvXamlElement* pControl = nullptr;
        if (KvGetActivationFactory(L"QelBrelXamlControls.KapRoofSettings", &pFactory) >= 0 && pFactory)
        {
            if (auto* pMaker = dynamic_cast<QelBrelXamlControls::IKapRoofSettingsFactory*>(pFactory))
                pMaker->CreateInstance(settings.Stringify(), &pControl);
            pFactory->Release();
        }
        auto* pSettings = dynamic_cast<QelBrelXamlControls::IKapRoofSettings*>(pControl);
        int nResult = RESULT_NEXT;
        if (pSettings != nullptr)
        {
            CXamlDialog dlg(pControl, strCaption);
            vConnectWallPageArchive(pControl);
            // The two key callbacks capture nothing and reach the page through this global. It has
            // to be set before DoModal and cleared right after, because the control behind it is
            // released further down.
            g_pShownRoofSettings = pSettings;
            dlg.m_fnEscape = [] { return g_pShownRoofSettings != nullptr && g_pShownRoofSettings->CancelEdit(); };
            dlg.m_fnShiftTab = [] { return g_pShownRoofSettings != nullptr && g_pShownRoofSettings->IsEditing(); };
            dlg.vAddEndButton(pSettings->CancelButton(), RESULT_XAML_CANCEL);
            dlg.vAddEndButton(pSettings->BackButton(), RESULT_BACK);
            dlg.vAddEndButton(pSettings->NextButton(), RESULT_NEXT);
            dlg.vAddEndButton(pSettings->FinishButton(), RESULT_FINISH);
            dlg.vAddEndKey(VK_ESCAPE, RESULT_XAML_CANCEL);
            nResult = int(dlg.DoModal());
            g_pShownRoofSettings = nullptr;
            // The document takes the settings on Next and Finish alone. Text that does not parse
            // as JSON is dropped and the document keeps its values.
            if (nResult == RESULT_NEXT || nResult == RESULT_FINISH)
            {
                JsonObject back;
                if (JsonObject::TryParse(pSettings->GetSettingsJson(), back))
                    vApplyRoofSettings(back);
            }
        }
        // Without the component the wizard goes on with the preferences.
        if (pControl != nullptr)
            pControl->Release();
        if (nResult == RESULT_FINISH)
        {
            vEnd();
            return;
        }
        // Catches Back as well as cancel: this is the wizard's first page, so there is nothing to
        // go back to.
        if (nResult != RESULT_NEXT)
        {
            vEnd();
            return;
        }
        CRPrefSheet sheet(strCaption, CRPrefSheet::MODE_SETTINGS);
        sheet.m_bWizard = true;
        sheet.m_pageProg.vLoad();
        sheet.nDoModalEx();
        // vStore is called here for Next only. Back falls through to another round of the loop,
        // and whatever else closed the sheet ends the wizard.
        if (sheet.m_nPressed == CRPropPrefSheet::nPressedNext)
        {
            sheet.m_pageProg.vStore();
            nStep = 1;
        }
        else if (sheet.m_nPressed != CRPropPrefSheet::nPressedBack)
        {
            vEnd();
            return;
        }
    }
    vPostNext();
}

void CRCmdGuide::vRunTrussPreferences()
{
    using namespace kvcmdguide;
    CKapDoc* pDoc = pGuideDoc();
    if (bSkipSettingsPages(pDoc, nStep))
        return;
    CRTrussPref sheet(strGetCommandMenuText(ID_SETTINGS_TRUSS, 0));
    vPrepareWizardTrussSheet(sheet);
    sheet.nDoModalEx(-1);
    // The project is known to be empty at this point, so changed preferences alone should not make
    // it count as modified.
    if (sheet.m_nPressed != CRPropPrefSheet::nPressedCancel && pDoc != nullptr)
        pDoc->vSetModified(false);
    switch (sheet.m_nPressed)
    {
    case RESULT_NEXT: nStep = 2; break;
    case RESULT_BACK: nStep = 0; break;
    // The order of the two messages matters: this command has to end before the simplified input
    // starts. nStep is left alone and vPostNext is not called, so no further page follows.
    case RESULT_SIMPLIFIED:
        vPostToMain(ID_COMMAND_END);
        vPostToMain(ID_SIMPLIFIED_INPUT);
        return;
    default: vEnd(); return;
    }
    vPostNext();
}

// Decides whether a truss macro page makes sense after the wall macro. A floor variant is asked
// through vGetRoofArea with an empty macro list, since no truss macro has been chosen yet; other
// projects are asked through vGetFloorArea. No document or no wall macro counts as no areas.
bool CRCmdGuide::bMacroHasFloorAreas()
{
    using namespace kvcmdguide;
    CKapDoc* pDoc = pGuideDoc();
    if (pDoc == nullptr || m_pWallMacro == nullptr)
        return false;
    CRFloorAreaAr aAreas;
    if (bIsFloorVariant(pDoc))
    {
        CObArray aNone;
        m_pWallMacro->vGetRoofArea(pDoc, aAreas, aNone);
    }
    else
        m_pWallMacro->vGetFloorArea(pDoc, aAreas);
    return aAreas.GetSize() > 0;
}

void CRCmdGuide::vRunWallMacro()
{
    using namespace kvcmdguide;
    CKapDoc* pDoc = pGuideDoc();
    if (pDoc == nullptr || !pDoc->bEnsureWallType())
    {
        if (bTestMessages())
            AfxMessageBox("Har inga v\xe4ggtyper", MB_OK);
        vPostToMain(ID_COMMAND_END);
        return;
    }
    // Coming back to this page throws the earlier wall macro away; the pointer is cleared at once
    // so that a cancelled dialog leaves null and not a deleted object.
    delete m_pWallMacro;
    m_pWallMacro = nullptr;
    CRWallMacroDlg dlg;
    dlg.m_nKind = nModeWizard;
    dlg.m_bBackAllowed = bIsEmptyProject(pDoc);
    if (bTestMessages())
        AfxMessageBox("DoModal", MB_OK);
    dlg.DoModal();
    const int nResult = dlg.m_nResult;
    // From pTakeMacro on, the macro belongs to this command. After Back or cancel it is not taken
    // from the dialog.
    if (nResult == RESULT_NEXT || nResult == RESULT_FINISH)
        m_pWallMacro = dlg.pTakeMacro();
    // The placing steps use m_pWallMacro without a test, so the wizard must not go on without one.
    if ((nResult == RESULT_NEXT || nResult == RESULT_FINISH) && m_pWallMacro == nullptr)
    {
        vEnd();
        return;
    }
    switch (nResult)
    {
    case RESULT_NEXT:
        // Chooses the page after Next. Floor mode goes to the truss macros (4) when the macro has
        // floor areas, otherwise to the decking (5). A floor variant without the nFloorTrussFlag
        // setting goes to 4 or straight to placing (6). The rest get the roof surface page (3).
        if (pDoc->bIsFloorMode())
            nStep = bMacroHasFloorAreas() ? 4 : 5;
        else if (bIsFloorVariant(pDoc) && pDoc->bGetCommonFlag(nFloorTrussFlag) == 0)
            nStep = bMacroHasFloorAreas() ? 4 : 6;
        else
            nStep = 3;
        break;
    // Finish skips the remaining pages and goes to the insertion point with the wall macro alone.
    case RESULT_FINISH: nStep = 6; break;
    case RESULT_BACK: nStep = 1; break;
    default:
        if (bTestMessages())
            AfxMessageBox("Escaped", MB_OK);
        vEnd();
        return;
    }
    vPostNext();
}

// Step 3: the roof surface macro is chosen to fit the wall macro. A macro from an earlier visit is
// deleted first, so the page starts without one.
void CRCmdGuide::vRunPlaneMacro()
{
    using namespace kvcmdguide;
    delete m_pPlaneMacro;
    m_pPlaneMacro = nullptr;
    CRPlaneMacroDlg dlg;
    dlg.m_nKind = nModeWizard;
    dlg.m_pFitObject = m_pWallMacro;
    dlg.DoModal();
    const int nResult = dlg.m_nResult;
    m_pPlaneMacro = dlg.pGetSelectedMacro();
    // The plane macro refers to the same wall macro that this command holds and deletes.
    if (m_pPlaneMacro != nullptr)
        m_pPlaneMacro->m_pWallMacro = m_pWallMacro;
    switch (nResult)
    {
    case RESULT_NEXT: nStep = 4; break;
    case RESULT_FINISH: nStep = 6; break;
    // Back drops whatever the dialog handed over, so the wall macro page is not followed by a
    // stale roof.
    case RESULT_BACK:
        nStep = 2;
        delete m_pPlaneMacro;
        m_pPlaneMacro = nullptr;
        break;
    default: vEnd(); return;
    }
    // Next and Finish need a macro. Step 2 is excepted because Back has just cleared the pointer
    // on purpose.
    if (m_pPlaneMacro == nullptr && nStep != 2)
    {
        vEnd();
        return;
    }
    // The truss macro pages are counted from 0 again for each newly chosen plane macro, whose list
    // of roles may differ.
    m_nPlanePage = 0;
    vPostNext();
}

// Shows one truss macro page and returns the dialog's result, with the chosen macro, if there is
// one, in pChosen for the caller to own. pChosen may be null together with RESULT_NEXT, and it may
// be set together with other results than Next.
int nRunWizardTrussPage(int nMode, CRPlaneMacroBas* pSource, CObject* pContext, int nKind, int nPage, int nPages,
                        CRTrussMacroBas*& pChosen)
{
    using namespace kvcmdguide;
    pChosen = nullptr;
    CKapDoc* pDoc = pGuideDoc();
    // The dialog needs something to offer; a page without an offer is
    // passed as if Next had been pressed without a choice.
    CObArray aOffer;
    if (nMode == nModeWizard)
    {
        if (pSource != nullptr)
            pSource->vGetTrussMacros(nKind, aOffer);
    }
    else
        vOfferedMacros(pDoc, nMode == nModeFloor ? nFloorMacroKind : nBeamMacroKind, aOffer);
    // The offer is created only to be counted and is deleted before the dialog opens; the dialog
    // is given the mode, source and index instead.
    const bool bEmpty = aOffer.GetSize() == 0;
    vDeleteMacroList(aOffer);
    if (bEmpty)
        return RESULT_NEXT;

    CRTrussMacroDlg dlg;
    dlg.vSetMode(nMode);
    dlg.vSetStep(nPage, nPages);
    dlg.m_pContext = pContext;
    // In beam mode the source is optional: a floor variant without a plane macro shows the page
    // without one. Floor mode does not pass a source at all.
    if (nMode == nModeWizard || (nMode == nModeBeam && pSource != nullptr))
    {
        dlg.m_pSource = pSource;
        dlg.m_nSourceIndex = nKind;
    }
    dlg.DoModal();
    pChosen = dlg.pGetSelectedMacro();
    if (pChosen != nullptr && pSource != nullptr && nMode != nModeFloor)
        pChosen->vSetSource(nKind, pSource);
    return dlg.m_nResult;
}

// Adds the macro whatever button closed the page, Back included, which is why vRunTrussMacros
// compares the list's size before and after. The page number stored with it lets vOnEscape reopen
// the page the macro came from.
int CRCmdGuide::nRunTrussMacroPage(int nMode, int nPage, int nPages, int nKind)
{
    CRTrussMacroBas* pMacro = nullptr;
    const int nResult = nRunWizardTrussPage(nMode, m_pPlaneMacro, m_pWallMacro, nKind, nPage, nPages, pMacro);
    if (pMacro != nullptr)
    {
        m_aTrussMacros.Add(pMacro);
        m_aTrussMacroPages.Add(WORD(m_nPlanePage));
    }
    return nResult;
}

void CRCmdGuide::vRunTrussMacros()
{
    using namespace kvcmdguide;
    CKapDoc* pDoc = pGuideDoc();
    if (pDoc == nullptr)
        return;
    // Floor mode has a single truss macro page, numbered 2 of nGetPageCount(), with the decking
    // page after it. Finish skips the decking and goes to placing.
    if (pDoc->bIsFloorMode())
    {
        const int nResult = nRunTrussMacroPage(nModeFloor, 2, nGetPageCount(), 0);
        switch (nResult)
        {
        case RESULT_CANCEL: vEnd(); return;
        case RESULT_NEXT: nStep = 5; break;
        case RESULT_FINISH: nStep = 6; break;
        case RESULT_BACK:
            nStep = 2;
            vDeleteTrussMacros();
            break;
        default: break;
        }
        vPostNext();
        return;
    }
    const bool bFloorVariant = bIsFloorVariant(pDoc);
    // The beam page is the last one before placing, so Next and Finish lead to the same step.
    if (bFloorVariant && pDoc->bGetCommonFlag(nFloorTrussFlag) == 0)
    {
        const int nResult = nRunTrussMacroPage(nModeBeam, 2, 2, 0);
        switch (nResult)
        {
        case RESULT_CANCEL: vEnd(); return;
        case RESULT_NEXT:
        case RESULT_FINISH: nStep = 6; break;
        case RESULT_BACK:
            nStep = 2;
            vDeleteTrussMacros();
            break;
        default: break;
        }
        vPostNext();
        return;
    }
    // One page per roof element of the roof surface macro.
    CWordArray aKinds;
    // Without a plane macro the list stays empty, nPages is 0 and the next test moves on to
    // placing.
    if (m_pPlaneMacro != nullptr)
        m_pPlaneMacro->vGetSurfaceRoles(m_pWallMacro, aKinds);
    const int nPages = int(aKinds.GetSize());
    // Reached when Next on the last page has raised m_nPlanePage to the number of pages.
    if (m_nPlanePage >= nPages)
    {
        nStep = 6;
        vPostNext();
        return;
    }
    const INT_PTR nBefore = m_aTrussMacros.GetSize();
    // The wall and roof surface pages count as 1 and 2. With three roles the truss pages are
    // therefore shown as 3, 4 and 5 of 5, for m_nPlanePage 0, 1 and 2.
    const int nResult = nRunTrussMacroPage(bFloorVariant ? nModeBeam : nModeWizard, m_nPlanePage + 3, nPages + 2,
                                           aKinds[m_nPlanePage]);
    const bool bReturned = m_aTrussMacros.GetSize() > nBefore;
    switch (nResult)
    {
    case RESULT_CANCEL: vEnd(); return;
    case RESULT_NEXT: ++m_nPlanePage; break;
    case RESULT_FINISH: nStep = 6; break;
    case RESULT_BACK:
        // Going back from the first page gives -1, which means the roof surface page: all truss
        // macros are dropped and vRunPlaneMacro sets the index to 0 again. From a later page, the
        // macro this page just returned is dropped before the one ahead of it in the list, so that
        // the earlier page can be answered anew.
        --m_nPlanePage;
        if (m_nPlanePage >= 0)
        {
            if (bReturned)
                vDeleteLastTrussMacro();
            vDeleteLastTrussMacro();
        }
        else
        {
            nStep = 3;
            vDeleteTrussMacros();
        }
        break;
    default: break;
    }
    vPostNext();
}

// Shows the decking page for the document's default boundary. True means that Next or Finish moved
// the wizard on; false covers a missing boundary or value array, Back and cancel.
bool CRCmdGuide::bRunDeckingStep()
{
    using namespace kvcmdguide;
    CKapDoc* pDoc = pGuideDoc();
    if (pDoc == nullptr)
        return false;
    CRDeckingBoundary* pBoundary = pDoc->pGetDefaultDeckingBoundary();
    CRPrimitiveTypeAr<double>* pValues = pDoc->pGetRealArray(nDeckingValues);
    if (pBoundary == nullptr || pValues == nullptr)
        return false;
    if (pValues->GetSize() <= nDeckingValueIndex)
        AfxThrowInvalidArgException();
    // Stays set after Next or Finish, and vFinish takes it as the order to queue the decking
    // command. Back clears it.
    m_bDeckingPage = 1;
    // The boundary belongs to the document and is changed before the dialog opens. The old level
    // is kept so that Back and cancel can restore it. With a wall top of 2500 and a value of 22
    // the page works with the level 2522.
    const double dLevelBefore = pBoundary->m_ptSettingOut.z;
    pBoundary->vSetLevel(pDoc->dGetCommonReal(nWallTopReal) + pValues->GetAt(nDeckingValueIndex));
    CString strCaption;
    strCaption.Format(strLoadGuideText(IDS_FLOOR_WIZARD), nGetDeckingPage(), nGetPageCount());
    CRDeckingBoundaryDlg dlg(strCaption);
    dlg.m_bWizard = true;
    dlg.vSetWizardStep(short(nGetDeckingPage()), short(nGetPageCount()));
    dlg.vAddBoundary(pBoundary);
    dlg.DoModal();
    switch (dlg.m_nPressed)
    {
    case RESULT_NEXT:
    case RESULT_FINISH:
        // Counted relative to the current step, unlike most other pages, because a derived command
        // can run this page under its own step numbers.
        ++nStep;
        vPostNext();
        return true;
    case RESULT_BACK:
        pBoundary->vSetLevel(dLevelBefore);
        m_bDeckingPage = 0;
        vDeleteLastTrussMacro();
        // The floor macro command has its macro page directly before this one. The wizard returns
        // to the truss macros when there were floor areas to fill, otherwise to the wall macro,
        // the same choice vRunWallMacro made on the way in.
        if (nCmdID == ID_FLOOR_MACRO)
            --nStep;
        else
            nStep = short(bMacroHasFloorAreas() ? 4 : 2);
        vPostNext();
        return false;
    default:
        pBoundary->vSetLevel(dLevelBefore);
        vEnd();
        return false;
    }
}

// ---- Placing in the plan --------------------------------------------------

void CRCmdGuide::vPaintOutline()
{
    // A fresh paint shows no XOR drawing of before.
    m_bOutlineShown = false;
    vDrawOutline(true);
}

// Draws or erases the outline by drawing it once more. A caller that changes m_PreviewPnt or the
// wall macro's angle has to erase with false first and draw with true afterwards, because an XOR
// figure disappears only when exactly the same figure is drawn over it.
void CRCmdGuide::vDrawOutline(bool bShow)
{
    // The outline is drawn in XOR: drawn when it is not on the plan (a new
    // project shows none before the first mouse move), it would stay behind.
    if (m_pWallMacro == nullptr || m_bOutlineShown == bShow)
        return;
    CREraseDC dc(FALSE);
    m_pWallMacro->vDrawPreview(&dc, m_PreviewPnt);
    m_bOutlineShown = bShow;
}

void CRCmdGuide::vAskInsertPoint()
{
    using namespace kvcmdguide;
    CKapView* pView = pGetActiveKapView();
    CKapView::vSetInput(pView, new CRInpPnt(IDS_SPECIFY_POINT, nPointFlags), true);
    // After the modal pages the view is made the active one again; vOnMouseMove ignores the mouse
    // while the focus is in another window.
    if (CFrameWnd* pFrame = pView->GetParentFrame())
        pFrame->SetActiveView(pView);
    CPoint ptCursor;
    // The cursor goes from screen to client, logical and world coordinates, so that the outline
    // starts under the cursor before the mouse has moved.
    GetCursorPos(&ptCursor);
    pView->ScreenToClient(&ptCursor);
    CKapDC dc(FALSE);
    dc.DPtoLP(&ptCursor);
    m_PreviewPnt = pView->ptToWorld(ptCursor);
    nStep = 7;
    if (!bIsEmptyProject(pGuideDoc()))
        vDrawOutline(true);
}

void CRCmdGuide::vAskAngle()
{
    using namespace kvcmdguide;
    CKapView* pView = pGetActiveKapView();
    // Without a point the step stays at 7 and the same input goes on waiting.
    if (pView->pInput == nullptr || pView->pInput->pGetPoint() == nullptr)
        return;
    m_InsertPnt = *pView->pInput->pGetPoint();
    // Kept for vOnEscape, which restores it from step 8 on, after the insertion point has taken
    // its place as the view's last point.
    m_SavedLastPnt = pView->lastPoint.m_pt;
    pView->lastPoint.vSet(m_InsertPnt);
    vDrawOutline(false);
    m_PreviewPnt = m_InsertPnt;
    vDrawOutline(true);
    CKapView::vSetInput(pView, new CRInpAngle(IDS_SPECIFY_ANGLE, nAngleFlags, 0.0, m_InsertPnt), true);
    nStep = 8;
}

// Step 8: reads the angle and builds everything the macros describe. Three ways lead on: with a
// plane macro the roof's height is asked for next, a floor project finishes right here, and walls
// alone end the command.
void CRCmdGuide::vPlaceMacros()
{
    using namespace kvcmdguide;
    // The house the wizard builds is brought up to date whatever the user
    // chose for the layout update; the choice is back when the step ends.
    CRLayoutUpdateGuard layoutUpdate;
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGuideDoc();
    auto* pAngle = dynamic_cast<CRInpNum*>(pView->pInput != nullptr ? pView->pInput->pGetInput() : nullptr);
    double dAngle = 0.0;
    // An entry that is not a number leaves nStep at 8, before anything has been created.
    if (pAngle == nullptr || !bReadStepNumber(pAngle, dAngle))
        return;
    m_dAngle = dAngle;
    vDrawOutline(false);
    m_pWallMacro->vSetAngle(m_dAngle);
    vDrawOutline(true);
    if (pDoc == nullptr)
        return;

    // The step is recorded before the first wall is made and undo is then switched off, so the
    // changes that follow add no steps of their own and the whole house is undone at once.
    pDoc->vStoreUndoStep(nCmdID, 0);
    pDoc->m_bUndoEnabled = 0;
    CWaitCursor wait;
    m_pWallMacro->vCreate(m_InsertPnt);
    if (CRToolEntry* pEntry = pGetToolEntry())
        pEntry->vSetText(strGetCommandMenuText(nCmdID, 0));

    CKapChildFrame* pFrame = pGetActiveKapFrame();
    if (m_pPlaneMacro != nullptr)
    {
        const bool bNewKind = pDoc->nGetCommonInt(nNewSurfaceKindSetting) == 1;
        if (pFrame != nullptr)
            pFrame->vSetShowFlag(bNewKind ? nPlanesShowFlag : nPlanesShowFlagOld, 1);
        // The outline is built with the old surface kind: the macro's planes
        // are of that kind.
        const short nKind = pDoc->pGetCommon()->nGetInt(nNewSurfaceKindSetting);
        // The setting belongs to the project, so both the normal path and the exception path have
        // to put nKind back before they go on.
        pDoc->pGetCommon()->vSetInt(nNewSurfaceKindSetting, 0);
        try
        {
            m_pPlaneMacro->vBuildOutline();
        }
        catch (CInvalidArgException* pException)
        {
            // Dimensions that do not fit the walls build no roof: what was
            // made goes again and the wizard ends without a change.
            pException->Delete();
            pDoc->pGetCommon()->vSetInt(nNewSurfaceKindSetting, nKind);
            // Planes go before the walls they rest on. The undo step is discarded because the
            // project is as it was before the placing.
            m_pPlaneMacro->vDeletePlanes();
            m_pWallMacro->vClear();
            pDoc->vDiscardUndoStep();
            pDoc->m_bUndoEnabled = 1;
            pDoc->UpdateAllViews(nullptr);
            vPostToMain(ID_COMMAND_END);
            return;
        }
        pDoc->pGetCommon()->vSetInt(nNewSurfaceKindSetting, nKind);
        m_pPlaneMacro->vSetCurrentLayer();
        vUpdateModelWithout151(pDoc, 4);
        if (m_aTrussMacros.GetSize() > 0 && pFrame != nullptr)
            pFrame->vSetShowFlag(nTrussesShowFlag, 1);
        // The areas have to be with the macros before vGenerateTrusses runs.
        if (bIsFloorVariant(pDoc))
            vHandFloorAreas(true);
        vGenerateTrusses();
        // From here on m_InsertPnt is the wall macro's reference point for the roof and no longer
        // the picked insertion point.
        m_InsertPnt = m_pWallMacro->GetRefPnt(pDoc, m_InsertPnt, m_dAngle);
        pView->lastPoint.vSet(m_InsertPnt);
        vStartRubberBand(m_InsertPnt);
        nStep = 9;
        pDoc->vUpdateView(pView);
        vPostToMain(ID_ZOOM_FULL);
        vPostNext();
        return;
    }
    // No roof surface exists here, so there is no height to ask for and steps 9 to 11 are passed
    // over.
    if (pDoc->bIsFloorMode() || bIsFloorVariant(pDoc))
    {
        // A floor-variant project that is not in floor mode hands its
        // macros the areas laid out for them.
        vHandFloorAreas(!pDoc->bIsFloorMode());
        vGenerateTrusses();
        pDoc->vUpdateView(pView);
        vPostToMain(ID_ZOOM_FULL);
        vFinish();
        return;
    }
    pDoc->vUpdateView(pView);
    vPostToMain(ID_ZOOM_FULL);
    vPostToMain(ID_COMMAND_END);
}

// Generates the macros in list order, each given the one before it, whose trusses are already
// committed. The order in which the pages were answered therefore matters.
void CRCmdGuide::vGenerateTrusses()
{
    using namespace kvcmdguide;
    auto generateAll = [this]() {
        CRTrussMacroBas* pPrevious = nullptr;
        for (INT_PTR i = 0; i < m_aTrussMacros.GetSize(); ++i)
        {
            auto* pMacro = static_cast<CRTrussMacroBas*>(m_aTrussMacros[i]);
            pMacro->nGenerate(pPrevious);
            pMacro->vCommitTrusses();
            pPrevious = pMacro;
        }
    };
    generateAll();
    // A macro that learnt from the ones after it asks for a second round,
    // which all macros then take from scratch.
    bool bAgain = false;
    for (INT_PTR i = 0; i < m_aTrussMacros.GetSize() && !bAgain; ++i)
        bAgain = static_cast<CRTrussMacroBas*>(m_aTrussMacros[i])->bNeedsRegeneration();
    // The second round starts after all trusses of the first are deleted, so no macro meets
    // leftovers of another. bNeedsRegeneration is not asked again, which limits the work to two
    // rounds.
    if (bAgain)
    {
        if (CKapChildFrame* pFrame = pGetActiveKapFrame())
            pFrame->vSetShowFlag(nTrussesShowFlag, 1);
        for (INT_PTR i = 0; i < m_aTrussMacros.GetSize(); ++i)
            static_cast<CRTrussMacroBas*>(m_aTrussMacros[i])->vDeleteTrusses();
        generateAll();
    }
    // Neighbours can be adjusted only once every macro has its trusses, and the marks are given
    // after that, when the adjusting is done.
    for (INT_PTR i = 0; i < m_aTrussMacros.GetSize(); ++i)
        static_cast<CRTrussMacroBas*>(m_aTrussMacros[i])->vAdjustNeighbourTrusses();
    for (INT_PTR i = 0; i < m_aTrussMacros.GetSize(); ++i)
        static_cast<CRTrussMacroBas*>(m_aTrussMacros[i])->vAssignTrussMarks();
}

// Called once the roof has been moved to its height. All macros adjust the others' trusses before
// the first one trims, hence two loops and not one.
void CRCmdGuide::vRefitTrusses()
{
    for (INT_PTR i = 0; i < m_aTrussMacros.GetSize(); ++i)
        static_cast<CRTrussMacroBas*>(m_aTrussMacros[i])->vAdjustOtherTrusses();
    for (INT_PTR i = 0; i < m_aTrussMacros.GetSize(); ++i)
        static_cast<CRTrussMacroBas*>(m_aTrussMacros[i])->vTrimOtherTrusses();
}

// Hands areas to macros by position in the two lists. The shorter list sets the limit: with three
// areas and two macros the third area is not handed out.
void CRCmdGuide::vHandFloorAreas(bool bForTrussMacros)
{
    CKapDoc* pDoc = kvcmdguide::pGuideDoc();
    if (pDoc == nullptr || m_pWallMacro == nullptr)
        return;
    CRFloorAreaAr aAreas;
    if (bForTrussMacros)
        m_pWallMacro->vGetRoofArea(pDoc, aAreas, m_aTrussMacros);
    else
        m_pWallMacro->vGetFloorArea(pDoc, aAreas);
    const INT_PTR n = std::min(aAreas.GetSize(), m_aTrussMacros.GetSize());
    for (INT_PTR i = 0; i < n; ++i)
        static_cast<CRTrussMacroBas*>(m_aTrussMacros[i])->vSetFloorArea(aAreas[i]);
}

void CRCmdGuide::vAskReference()
{
    using namespace kvcmdguide;
    CKapView* pView = pGetActiveKapView();
    CRRoofSurface* pSurface = m_pPlaneMacro != nullptr ? m_pPlaneMacro->pGetFirstSurface() : nullptr;
    // Without a surface there is no height to set. vDo then runs vFinish at once, which can end
    // and delete this command, so nothing may follow the call but the return.
    if (pSurface == nullptr)
    {
        nStep = 12;
        vDo();
        return;
    }
    double dHeight = 0.0, dDistance = 0.0;
    CRInput* pInput = nullptr;
    if (bGetWallPlateData(pSurface->m_pMyParent, dHeight, dDistance))
        pInput = new CRInpPntOrHeight(IDS_REF_POINT, nPointFlags, pSurface->m_dPlaneAngle, dHeight, dDistance);
    else
        pInput = new CRInpPntOrHeight(IDS_REF_POINT, nPointFlags, pSurface->m_dPlaneAngle);
    CKapView::vSetInput(pView, pInput, true);
    nStep = 10;
}

void CRCmdGuide::vTakeReference()
{
    using namespace kvcmdguide;
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGuideDoc();
    // A typed number is taken as the height itself: the place comes from the first surface's base
    // point, z from the number, and step 11 is skipped.
    if (bIsPlainNumberEntry(CRInput::csGetInputText()))
    {
        vStopRubberBand();
        if (CRRoofSurface* pSurface = m_pPlaneMacro->pGetSurface(0))
            pSurface->vGetBase1Pnt(m_InsertPnt);
        m_InsertPnt.z = CRInput::dGetInputNumber();
        m_pPlaneMacro->vMoveToHeightAt(m_InsertPnt);
        vRefitTrusses();
        nStep = 12;
        vDo();
        return;
    }
    // Otherwise a picked point is needed; until there is one the step stays at 10.
    if (pView->pInput == nullptr || pView->pInput->pGetPoint() == nullptr)
        return;
    m_InsertPnt = *pView->pInput->pGetPoint();
    pView->lastPoint.vSet(m_InsertPnt);
    vStopRubberBand();
    vStartRubberBand(m_InsertPnt);

    CRRoofSurface* pRoof = pGetRoofSurfaceAt(pDoc, m_InsertPnt);
    // The pitch of the roof found at the point, or the project's default where no roof is found.
    const double dAngle =
        pRoof != nullptr ? pRoof->m_dPlaneAngle : (pDoc != nullptr ? pDoc->dGetCommonReal(nDefaultPitchReal) : 0.0);
    const double dWallTop = dGetWallTopAt(m_InsertPnt);
    bool bCalculator = true;
    double dHeight = 0.0;
    // On an existing roof the height is read from that roof, so there is nothing to calculate.
    if (m_pPlaneMacro->bOnExistingRoof())
    {
        dHeight = m_pPlaneMacro->dGetRoofZAt(m_InsertPnt);
        bCalculator = false;
    }
    else
    {
        bCalculator = !bPointOnHorizontalEdge(m_InsertPnt, pRoof);
        if (pDoc != nullptr && pDoc->nGetCommonInt(nFixedHeightSetting) != 0)
            dHeight = pDoc->dGetCommonReal(nFixedHeightReal);
        else
        {
            CRDimensions* pDims = pDoc != nullptr ? pDoc->pGetDimensions() : nullptr;
            // The dimension is cut to whole units and divided by the cosine of the pitch to get
            // its vertical measure. With 220, a pitch of 60 degrees and a wall top of 2500 the
            // proposal is 220 / 0.5 + 2500 = 2940. For a nearly vertical plane the cosine
            // approaches zero, so the dimension is then used undivided.
            const double d = pDims != nullptr ? double(int(pDims->nGetDim(0))) : 0.0;
            const double c = std::cos(std::fmod(dAngle, 360.0) * M_PI / 180.0);
            dHeight = std::fabs(c) < 0.001 ? d + dWallTop : d / c + dWallTop;
        }
    }
    if (bCalculator)
        CRInput::vStartCalculator(pDoc);
    CKapView::vSetInput(
        pView, new CRInpFunctionDecorator(new CRInpSurfHeight(IDS_Z_LEVEL, nPointFlags, dHeight, dAngle, dWallTop, 0)),
        true);
    nStep = 11;
}

void CRCmdGuide::vApplyHeight()
{
    using namespace kvcmdguide;
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pGuideDoc();
    // Step 10 wrapped the height input in a decorator, so the inner input has to be fetched before
    // its type can be tested. With another type of input the z of the picked point stands.
    CRInput* pInner = pView->pInput != nullptr ? pView->pInput->pGetInput() : nullptr;
    if (auto* pHeight = dynamic_cast<CRInpSurfHeight*>(pInner))
    {
        double z = 0.0;
        if (!bReadStepNumber(pHeight, z))
            return;
        m_InsertPnt.z = z;
    }
    vStopRubberBand();
    CMainFrame* pFrame = pGuideFrame();
    if (pFrame != nullptr)
        pFrame->vSetIdle(0);
    // The planes are moved first, then finished and updated, and the model follows; vRefitTrusses
    // comes last because it works against the roof at its new height.
    m_pPlaneMacro->vMoveToHeightAt(m_InsertPnt);
    m_pPlaneMacro->vFinishRoof();
    m_pPlaneMacro->vUpdatePlanes();
    // The flag is raised for this one model update and must be lowered right after, or later
    // updates would run with it as well.
    if (pFrame != nullptr)
        pFrame->m_TestFlags.vSet(nTestFlagSkipHeightPass, 1);
    vUpdateModelWithout151(pDoc, 4);
    if (pFrame != nullptr)
        pFrame->m_TestFlags.vSet(nTestFlagSkipHeightPass, 0);
    vRefitTrusses();
    nStep = 12;
    vDo();
}

// Last step: collects the trusses, settles marks and design files, brings the model up to date and
// ends the command. The project's undo stays off until the model update is done, so the work here
// still belongs to the step recorded in vPlaceMacros.
void CRCmdGuide::vFinish()
{
    using namespace kvcmdguide;
    CKapDoc* pDoc = pGuideDoc();
    if (pDoc == nullptr)
        return;
    CRTrussAr aTrusses;
    // Matching needs the project setting and the consent of every macro; a single macro without
    // m_bMatchAfterRun turns it off for all, and an empty list counts as no.
    bool bAllMatch = m_aTrussMacros.GetSize() > 0;
    for (INT_PTR i = 0; i < m_aTrussMacros.GetSize(); ++i)
    {
        auto* pMacro = static_cast<CRTrussMacroBas*>(m_aTrussMacros[i]);
        pMacro->vGetTrusses(aTrusses);
        bAllMatch = bAllMatch && pMacro->m_bMatchAfterRun != 0;
    }
    if (pDoc->nGetCommonInt(nMatchingSetting) != 0 && bAllMatch)
    {
        vUpdateModelWithout151(pDoc, 8);
        vFindMatchingTrusses(pDoc, aTrusses, *pDoc->pGetTrussAr());
    }
    // The marks have to be final before the loop below rewrites the design files.
    vRenumberLinkedMarks(pDoc, m_aTrussMacros);
    vAskRemoveMarkFiles(aTrusses);
    {
        // Every truss's rewrite asks the settings and the code file: one
        // look at them serves the whole loop, which changes neither.
        const CSystemFolderBurst systemFolder;
        for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
            if (auto* pTruss = dynamic_cast<CRTruss*>(aTrusses[i]))
            {
                pTruss->vRewriteDesignFile(pDoc, 1, 0);
                pTruss->vReadDesignState(pDoc);
            }
    }
    // Queued and not run here, since this command is still active. With floor areas the
    // rectangular decking command is chosen, otherwise the one for a free area.
    if (m_bDeckingPage && m_pWallMacro != nullptr)
        if (CMainFrame* pMain = pGuideFrame())
            pMain->vQueueCommand(new CRCmdDeckingBoundary(bMacroHasFloorAreas() ? ID_RECT_DECKING_AREA : ID_DECKING_AREA, 1));
    pDoc->vUpdateModel(nAllStages);
    pDoc->UpdateAllViews(nullptr);
    pDoc->m_bUndoEnabled = 1;
    if (CRZqpOrder* pOrder = pDoc->pGetZqpOrder())
        pOrder->vUpdate(pDoc);
    pDoc->vSetModified(true);
    CMainFrame* pFrame = pGuideFrame();
    // On yes the intermediate joists command is sent in place of ID_COMMAND_END. SendMessage
    // returns only when the message has been handled, so the view is painted first to show the
    // finished trusses meanwhile.
    if (bAskIntermediateJoists(pDoc, aTrusses))
    {
        if (CKapView* pView = pGetActiveKapView())
            pView->UpdateWindow();
        if (pFrame != nullptr)
            pFrame->SendMessage(WM_COMMAND, ID_INTERMEDIATE_JOISTS);
        return;
    }
    // The main frame ends and deletes this command while the message runs.
    if (pFrame != nullptr)
        pFrame->SendMessage(WM_COMMAND, ID_COMMAND_END);
}

// ---- Drawing and the mouse ------------------------------------------------

void CRCmdGuide::vDraw(CDC* pDC, CRDrawContext* pContext)
{
    using namespace kvcmdguide;
    // While the pages are up the wizard has nothing in the plan to draw. The outline belongs to
    // steps 6 to 8; later the created walls stand in its place.
    if (nStep < 6)
        return;
    CRCommand::vDraw(pDC, pContext);
    if (nStep <= 8 && m_pWallMacro != nullptr)
        vPaintOutline();
}

void CRCmdGuide::vOnMouseMove(UINT nKeyFlags, CPoint pt)
{
    using namespace kvcmdguide;
    if (nStep < 6)
        return;
    CRCommand::vOnMouseMove(nKeyFlags, pt);
    CKapView* pView = pGetActiveKapView();
    // The focus test keeps the outline still while the user is in another window, such as an input
    // field.
    if (nStep > 8 || m_pWallMacro == nullptr || pView == nullptr || CWnd::GetFocus() != pView)
        return;
    // Erased before the point or angle changes, for the XOR figure has to be repeated exactly. Up
    // to step 7 the outline follows the cursor; at step 8 it stays at the insertion point and
    // turns towards the cursor.
    vDrawOutline(false);
    CKapDC dc(FALSE);
    CPoint ptLogical = pt;
    dc.DPtoLP(&ptLogical);
    const CGPoint ptWorld = pView->ptToWorld(ptLogical);
    if (nStep == 8)
        m_pWallMacro->vSetAngle(CGLine(m_PreviewPnt, ptWorld).dGetAngle());
    else
        m_PreviewPnt = ptWorld;
    vDrawOutline(true);
}

CString CRCmdGuide::csGetPosText(const CGPoint& pt, bool bSnapped)
{
    using namespace kvcmdguide;
    // From step 8 on the direction from the outline's point to the cursor is shown instead of
    // coordinates, with one decimal, for example 45.0 and a degree sign.
    if (nStep < 8)
        return CRCommand::csGetPosText(pt, bSnapped);
    CString str;
    str.Format("%6.1f\xB0", CGLine(m_PreviewPnt, pt).dGetAngle());
    return str;
}

// ---- Leaving --------------------------------------------------------------

void CRCmdGuide::vOnEscape()
{
    using namespace kvcmdguide;
    CKapView* pView = pGetActiveKapView();
    // Nothing has been created or drawn as a placing outline before step 7, so ending the command
    // is enough. Steps 6 and 7 end the wizard, whereas escape from step 8 on returns to a page and
    // keeps the remaining macros.
    if (nStep <= 6)
    {
        vPostToMain(ID_COMMAND_END);
        return;
    }
    if (nStep == 7)
    {
        vStopRubberBand();
        vDrawOutline(false);
        vPostToMain(ID_COMMAND_END);
        return;
    }
    vStopRubberBand();
    if (nStep == 8)
        vDrawOutline(false);
    if (pView != nullptr)
        pView->lastPoint.vSet(m_SavedLastPnt);
    // After step 8 the house exists. Trusses are removed first, then the roof planes and last the
    // walls, so that nothing is left standing on something already gone. Undo is switched on again
    // once the removal is complete.
    if (nStep > 8)
    {
        CKapDoc* pDoc = pGuideDoc();
        if (pDoc != nullptr)
            pDoc->vDiscardUndoStep();
        for (INT_PTR i = 0; i < m_aTrussMacros.GetSize(); ++i)
            static_cast<CRTrussMacroBas*>(m_aTrussMacros[i])->vDeleteTrusses();
        if (m_pPlaneMacro != nullptr)
            m_pPlaneMacro->vDeletePlanes();
        if (m_pWallMacro != nullptr)
            m_pWallMacro->vClear();
        if (pDoc != nullptr)
        {
            pDoc->m_bUndoEnabled = 1;
            pDoc->UpdateAllViews(nullptr);
        }
    }
    // The angle from the abandoned placing is cleared, so the next outline starts unturned.
    if (m_pWallMacro != nullptr)
        m_pWallMacro->vSetAngle(0.0);
    // The page of the last truss macro is shown again without it; with no
    // truss macro chosen, the page before the truss macros.
    if (m_aTrussMacros.GetSize() > 0)
    {
        // With macros from pages 0, 1 and 2 in the list, page 2 is shown again and the first two
        // macros are kept.
        nStep = 4;
        m_nPlanePage = short(m_aTrussMacroPages[m_aTrussMacroPages.GetSize() - 1]);
        vDeleteLastTrussMacro();
    }
    else
        nStep = m_pPlaneMacro != nullptr ? 3 : 2;
    vPostNext();
}

// Restores what the command changed outside itself. Turning undo on here also covers the ways out
// that do not do so themselves, such as the end of vPlaceMacros when only walls were made.
void CRCmdGuide::vTerminate()
{
    using namespace kvcmdguide;
    if (CMainFrame* pFrame = pGuideFrame())
        pFrame->m_wndStatusBar.vSetInfoVisible(m_bInfoWasVisible);
    vStopRubberBand();
    if (CKapDoc* pDoc = pGuideDoc())
        pDoc->m_bUndoEnabled = 1;
}

// Cancel is available at every step; Execute from step 7 on, when the view is waiting for a point,
// an angle or a height.
bool CRCmdGuide::bInUse(UINT nID)
{
    using namespace kvcmdguide;
    if (nID == ID_CANCEL)
        return true;
    return nID == ID_EXECUTE && nStep > 6;
}
