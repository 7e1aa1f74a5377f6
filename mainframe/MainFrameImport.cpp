// The queue of files that outside converters and macro batches leave for the
// program: each is read as a design script into new objects, brought near
// the drawing, and added to the project; the macro requests fill the queue.
#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "commands/RCmdImportPaste.h"
#include "commands/RCommand.h"
#include "core/GCArray.h"
#include "core/GRect.h"
#include "core/RObAr.h"
#include "core/RObject.h"
#include "drawing/RShowMode.h"
#include "mainframe/MainFrame.h"
#include "mainframe/MainFrameImport.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/brelutils/BrelUtilsFiles.h"
#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"
#include "runtime/AppUtils.h"
#include "runtime/Exporters.h"
#include "runtime/FileHelpers.h"
#include "runtime/Folders.h"
#include "runtime/WindowHelpers.h"
#include "script/RScriptState.h"
#include "script/RTrussMacroParser.h"
#include "views/KapView.h"
#include "walls/RWallAr.h"

#include <cstdlib>

namespace kvframeimport
{
enum : UINT
{
    IDS_MOVE_TO_NEAREST = 62185,
    ID_ZOOM_ALL = 32787,
    ID_AUTO_NEW = 32989,
    ID_AUTO_NEW_DESIGN = 33065,
};
constexpr double dFarFromDrawing = 5000.0;
constexpr int nStageRoof = 4;
constexpr UINT ID_PASTE = 32900;
constexpr int nStageAll = 2047;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

int nConvInt(LPCTSTR pszKey)
{
    return int(GetPrivateProfileInt("General", pszKey, 0, strGetConvIniPath()));
}

CString strConvText(LPCTSTR pszSection, LPCTSTR pszKey)
{
    char szBuffer[260] = {};
    GetPrivateProfileString(pszSection, pszKey, "", szBuffer, int(sizeof szBuffer), strGetConvIniPath());
    return szBuffer;
}

void vClearDeleteFlag() { WritePrivateProfileString("General", "DeleteFile", "0", strGetConvIniPath()); }

// The centre of the objects' bounding rectangles taken together; false for
// objects without extent.
bool bGetCentre(const CObArray& aObjects, CGPoint& ptCentre)
{
    bool bAny = false;
    CGRect rcAll;
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
    {
        auto* pObject = dynamic_cast<CRObject*>(aObjects[i]);
        if (pObject == nullptr)
            continue;
        CGRect rc;
        pObject->GetBoundRect(rc);
        if (!bAny)
            rcAll = rc;
        else
            rcAll.vUnion(rc);
        bAny = true;
    }
    if (bAny)
        ptCentre = CGPoint((rcAll.left + rcAll.right) / 2.0, (rcAll.top + rcAll.bottom) / 2.0);
    return bAny;
}

// The document's own objects that a drawing is placed against.
void vGetDrawingObjects(CKapDoc* pDoc, CObArray& aResult)
{
    for (CObArray* pList : {static_cast<CObArray*>(pDoc->pGetWallAr()), static_cast<CObArray*>(pDoc->pGetTrussAr()),
                            static_cast<CObArray*>(pDoc->pGetTextAr()), static_cast<CObArray*>(pDoc->pGetRichTextAr()),
                            static_cast<CObArray*>(pDoc->pGetMLineAr())})
        aResult.Append(*pList);
    for (int nList = 0; nList < 2; ++nList)
        if (CRDrawingObList* pDrawing = pDoc->pGetDrawingList(nList))
            for (POSITION pos = pDrawing->GetHeadPosition(); pos != nullptr;)
                if (CRObject* pObject = pDrawing->GetNext(pos))
                    aResult.Add(pObject);
}
} // namespace kvframeimport

CString strGetVaDuv2IniPath() { return strGetSetting(SETTING_SECTION_DIRECTORIES, SETTING_KEY_EXE) + "VaDuv2.ini"; }

bool bDeleteAfterImport()
{
    return kvframeimport::nConvInt("DeleteFile") != 0
        && GetPrivateProfileInt("Options", "Delete", 1, strGetVaDuv2IniPath()) != 0;
}

// The import's middle against the nearest corner of the document's
// drawing objects, through the extent search the exports share.
bool bGetNearestObjectOffset(const CObArray& aObjects, CKapDoc* pDoc, CGPoint& ptOffset, double& dDistance)
{
    using namespace kvframeimport;
    CGPoint ptImport;
    if (pDoc == nullptr || !bGetCentre(aObjects, ptImport))
        return false;
    CObArray aOwn;
    vGetDrawingObjects(pDoc, aOwn);
    CGPoint ptNearest;
    if (!bGetNearestExtentCorner(aOwn, ptImport, ptNearest, dDistance))
        return false;
    ptOffset = CGPoint(ptImport.x - ptNearest.x, ptImport.y - ptNearest.y);
    return true;
}

void vMoveImportToOrigin(CObArray& aObjects, CGCArray<CRTrussMacroParser>& aMacros, bool bHasReference,
                         const CGPoint& ptReference, CKapDoc* pDoc)
{
    using namespace kvframeimport;
    CGPoint ptOffset = ptReference;
    if (!bHasReference)
    {
        double dDistance = 0.0;
        if (!bGetNearestObjectOffset(aObjects, pDoc, ptOffset, dDistance) || dDistance < dFarFromDrawing)
            return;
        CString strQuestion;
        strQuestion.Format(strLoad(IDS_MOVE_TO_NEAREST), dDistance * 0.001);
        if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(aObjects[i]))
        {
            pObject->vBeginChange();
            pObject->vMove(-ptOffset.x, -ptOffset.y);
            pObject->vEndChange();
        }
    // The truss macro blocks stand in the script's coordinates beside the
    // objects; left where they were, they would run away from them.
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
    {
        aMacros[i]->m_ptPos.x -= ptOffset.x;
        aMacros[i]->m_ptPos.y -= ptOffset.y;
    }
}

void vPlaceImportedObjects(CObArray& aObjects, CGCArray<CRTrussMacroParser>& aMacros)
{
    using namespace kvframeimport;
    CKapView* pView = pGetActiveKapView();
    CKapDoc* pDoc = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pDoc == nullptr)
        return;
    pDoc->vStoreUndoStep(0);
    // Pasted at once, the import goes beside what the project already
    // holds rather than over it; into an empty project it stays where the
    // script put it.
    CGPoint ptOffset;
    pView->ptBesideDrawing(ptOffset);
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(aObjects[i]))
        {
            pObject->vBeginChange();
            pObject->vMove(ptOffset.x, ptOffset.y);
            pObject->vEndChange();
        }
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(aObjects[i]))
            pObject->vAdd(pDoc);
    pDoc->vUpdateModel(nStageRoof);
    pDoc->vUpdateModel(nStageRoof);
    // The trusses of the script's macro blocks go with the other objects.
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        aMacros[i]->vApply(ptOffset);
    aMacros.vDeleteAll();
    for (int nFlag : {25, 7, 6})
        pView->showMode.vSetFlag(nFlag, 1);
    pDoc->vSetModified(false);
    pDoc->vUpdateModel(nStageAll);
    pView->Invalidate();
    pDoc->UpdateAllViews(nullptr);
    // The full zoom shows the extent measured last: the imported objects
    // belong to it from now on.
    pDoc->vUpdateView(pView);
    pView->PostMessage(WM_COMMAND, ID_ZOOM_ALL, 0);
    const int nAutomation = int(GetPrivateProfileInt("Settings", "Automation", 0, strGetVaDuv2IniPath()));
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && (nAutomation == 1 || nAutomation == 2))
        pMain->PostMessage(WM_COMMAND, nAutomation == 1 ? ID_AUTO_NEW : ID_AUTO_NEW_DESIGN, 0);
}

void CMainFrame::vImportNextFile()
{
    using namespace kvframeimport;
    if (m_aMacroFiles.GetSize() == 0)
    {
        vEndActiveCommand();
        vClearDeleteFlag();
        return;
    }
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr || AfxGetApp() == nullptr)
        return;
    CString strPath = m_aMacroFiles[0];
    m_aMacroFiles.RemoveAt(0);
    CString strExtension;
    if (const int nDot = strPath.ReverseFind('.'); nDot > strPath.ReverseFind('\\'))
        strExtension = strPath.Mid(nDot + 1);
    strExtension.MakeUpper();
    // The building model exchange format has no design-script reading.
    if (strExtension == "IFC")
        return;
    // A production-system file is read through the import file made of it;
    // one that cannot be converted is read as it is.
    if (strExtension == "HMM" || strExtension == "DXX")
        bConvertQuilletFile(pDoc, strPath);
    CObArray aObjects;
    CGCArray<CRTrussMacroParser> aMacros;
    CRScriptState state(pDoc);
    state.vRun(strPath, aObjects, aMacros);
    if (bDeleteAfterImport())
        DeleteFile(strPath);
    // Read once: the request is for this file only.
    const bool bAutoPaste = GetPrivateProfileInt("General", "AutoPaste", 0, strGetConvIniPath()) != 0;
    WritePrivateProfileString("General", "AutoPaste", nullptr, strGetConvIniPath());
    const CString strReference = strConvText("General", "ReferencePoint");
    WritePrivateProfileString("General", "ReferencePoint", nullptr, strGetConvIniPath());
    bool bHasReference = false;
    CGPoint ptReference;
    if (!strReference.IsEmpty())
    {
        const int nComma = strReference.Find(',');
        if (nComma >= 0 && strReference.Find(',', nComma + 1) < 0)
        {
            ptReference = CGPoint(std::atof(strReference.Left(nComma)), std::atof(strReference.Mid(nComma + 1)));
            bHasReference = true;
        }
    }
    if (aObjects.GetSize() == 0)
        return;
    const int nImportAs = state.nGetImportAs();
    if (nImportAs == 0)
        vShowProjectWarning(pDoc, 259, 62193);
    if (nImportAs == 0 || nImportAs == 1)
        vMoveImportToOrigin(aObjects, aMacros, bHasReference, ptReference, pDoc);
    vRebuildImportedJunctions(aObjects);
    if (bAutoPaste)
    {
        vEndActiveCommand();
        vPlaceImportedObjects(aObjects, aMacros);
    }
    else
    {
        // The user places them as a paste; the clipboard owns them meanwhile,
        // and the placement their truss macro blocks.
        m_Clipboard.vDeleteAll();
        for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
            m_Clipboard.Add(aObjects[i]);
        if (m_pCommand != nullptr)
            m_pCommand->vTerminate();
        m_nTypeCommand = ID_PASTE;
        m_Clipboard.m_ptReference = CGPoint();
        vFlushMouseInput();
        auto* pPaste = new CRCmdImportPaste(ID_PASTE, strPath, 1, nImportAs);
        pPaste->vTakeMacros(aMacros);
        vSetCommand(pPaste);
    }
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
    vClearDeleteFlag();
}

bool CMainFrame::bConvertQuilletFile(CKapDoc* pDoc, CString& strFile)
{
    if (pDoc == nullptr || strFile.GetLength() < 3)
        return false;
    // The program in the installation folder, where the import offers these
    // files for; else wherever the library finds it.
    if (!QuilletFileIO(true, strGetDirWithSlash(pDoc->GetPathName()), strFile, true, strGetFaldrinToolToRun()))
        return false;
    strFile = strFile.Left(strFile.GetLength() - 3) + "KQI";
    return true;
}

void CMainFrame::vRunMacroBatch()
{
    using namespace kvframeimport;
    const CString strMacro = strConvText("General", "MacroFile");
    m_aMacroFiles.RemoveAll();
    if (!strMacro.IsEmpty())
        m_aMacroFiles.Add(strMacro);
    else
    {
        char szCount[5] = {};
        GetPrivateProfileString("Batch", "Files", "0", szCount, int(sizeof szCount), strGetConvIniPath());
        const int nCount = std::atoi(szCount);
        for (int i = 0; i < nCount; ++i)
        {
            CString strKey;
            strKey.Format("File%d", i);
            m_aMacroFiles.Add(strConvText("Batch", strKey));
        }
    }
    vImportNextFile();
}

void CMainFrame::vFinishConvImport()
{
    // The building model tool leaves its request with its own settings: a
    // new job from a template, which the import then goes into.
    const char* const pszKey = "Software\\Qel\\IFC ImportExport";
    bool bNewJob = false;
    if (!bGetRegistryFlag(pszKey, "CreateNewJob", bNewJob) || !bNewJob)
        return;
    CString strTemplate;
    CString strJob;
    bGetRegistryString(pszKey, "TemplateLocation", strTemplate);
    bGetRegistryString(pszKey, "NewJobLocation", strJob);
    if (CKapApp* pApp = pGetKapApp())
        pApp->vRunCommandText("/noguide \"" + strTemplate + "\" \"" + strJob + "\"");
}

LRESULT CMainFrame::OnMacroMessage(WPARAM wParam, LPARAM)
{
    if (wParam == 0)
        return 0;
    vFinishConvImport();
    vRunMacroBatch();
    return 0;
}

LRESULT CMainFrame::OnImportNextFile(WPARAM, LPARAM)
{
    vImportNextFile();
    return 0;
}

LRESULT CMainFrame::OnRunImportMacros(WPARAM, LPARAM lParam)
{
    auto* pText = reinterpret_cast<CString*>(lParam);
    if (pText == nullptr)
        return 0;
    CStringArray aNames;
    vSplitByString(*pText, "|", aNames);
    vSortStrings(aNames);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
    {
        // An empty piece names no macro; taken as one it would start the
        // converter's whole batch list instead.
        if (aNames[i].IsEmpty())
            continue;
        WritePrivateProfileString("General", "MacroFile", aNames[i], strGetConvIniPath());
        WritePrivateProfileString("General", "AutoPaste", "1", strGetConvIniPath());
        vRunMacroBatch();
    }
    delete pText;
    return 0;
}
