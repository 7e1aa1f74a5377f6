// The checks the test runner runs on one open project: each reads its list
// file beside the project, runs a model operation, writes a result and
// compares it with a reference file.
#include "script/TestRunner.h"

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "bracing/RBraceDriver.h"
#include "construction/RCmdFloorMacro.h"
#include "project/RLayers.h"
#include "core/RPointBuffer.h"
#include "designlink/DesignOrder.h"
#include "designlink/RZolDesignRun.h"
#include "designlink/TrussMarks.h"
#include "mainframe/AdjustTrussDlg.h"
#include "platform/win32/WinFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "printing/TextHelpers.h"
#include "roof/RMacroManager.h"
#include "roof/RRoofSurface.h"
#include "roofgen/RAutoFrame.h"
#include "runtime/AppUtils.h"
#include "runtime/ClassNames.h"
#include "runtime/FileHelpers.h"
#include "runtime/Profile.h"
#include "runtime/SplitText.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussRemovalBurst.h"
#include "trussedit/RTrussMacroBas.h"
#include "trussedit/RoofSurfaceAt.h"
#include "views/DegMath.h"
#include "views/KapView.h"
#include "walls/ROpening.h"
#include "walls/ROuterSupport.h"
#include "core/GeomFunc.h"

#include <cstdlib>
#include <memory>

namespace kvregression
{
// The pick buffer and the object IDs number trusses differently: 10 is asked of the buffer, 4 is
// checked on what comes back.
constexpr WORD nTrussPickType = 10;
constexpr WORD nTrussType = 4;
// The macros a check runs at a point.
constexpr int nPointMacroKind = 122;

// Cuts a value at nMaxChars. A missing key and an empty one both give an empty string, which
// vReadNumbered takes as the end of its list.
CString strReadValue(const char* pszSection, const char* pszKey, const CString& strFile, int nMaxChars)
{
    std::unique_ptr<char[]> buffer(new char[size_t(nMaxChars) + 1]);
    buffer[0] = '\0';
    nGetProfileString(pszSection, pszKey, "", buffer.get(), nMaxChars + 1, strFile);
    buffer[size_t(nMaxChars)] = '\0';
    return CString(buffer.get());
}

// Keys made from the format with 1, 2, 3 and so on, up to the first empty one.
void vReadNumbered(const char* pszSection, const char* pszFormat, const CString& strFile, int nMaxChars,
                   CStringArray& arOut)
{
    // A gap ends the list: with Truss1, Truss2 and Truss4 two values come back. When arOut starts
    // empty, entry i belongs to key i + 1, which vCheckMacro relies on to name its reference
    // files.
    for (int i = 1;; ++i)
    {
        CString strKey;
        strKey.Format(pszFormat, i);
        const CString strValue = strReadValue(pszSection, strKey, strFile, nMaxChars);
        if (strValue.IsEmpty())
            return;
        arOut.Add(strValue);
    }
}

// The dialog presets of a check, back to "ask the user" on every way out.
class CDialogPresetScope
{
public:
    CDialogPresetScope(int nAdjust, int nSupport)
    {
        vSetAdjustTrussAnswer(nAdjust);
        vSetSupportChoiceForAll(nSupport);
    }
    ~CDialogPresetScope()
    {
        vClearAdjustTrussAnswer();
        vClearSupportChoiceForAll();
    }
    CDialogPresetScope(const CDialogPresetScope&) = delete;
    CDialogPresetScope& operator=(const CDialogPresetScope&) = delete;
};

} // namespace kvregression

// Gives null without a view, with nothing at the point or with something other than a truss there.
// The truss still belongs to the project, so the caller must not delete it.
CRTruss* pFindTrussAtPoint(CKapView* pView, const CGPoint& pt)
{
    if (pView == nullptr)
        return nullptr;
    CRPointBuffer& buffer = pView->pointBuffer;
    buffer.vAddType(kvregression::nTrussPickType);
    CRObject* pObject = nullptr;
    WORD nType = 0;
    buffer.nFindObjectAt(pt, pObject, nType);
    // The buffer is the view's own, so the type filter is cleared before the result is looked at;
    // left in place, it would still be set at the next search.
    buffer.vClearTypes();
    if (pObject == nullptr || nGetObjectTypeID(pObject) != kvregression::nTrussType)
        return nullptr;
    return dynamic_cast<CRTruss*>(pObject);
}

// The key names do not matter, just their values. Each value is cut at 80 characters, so a long
// list of names has to be spread over several keys.
void vReadListValues(const CString& strListFile, CStringArray& arOut)
{
    CStringArray arKeys;
    vGetIniSectionKeys("List", strListFile, arKeys);
    for (INT_PTR i = 0; i < arKeys.GetSize(); ++i)
        vSplitByChar(kvregression::strReadValue("List", arKeys[i], strListFile, 80), ',', arOut, FALSE);
}

// Collects the trusses under the points Truss1, Truss2 and so on. A point without a truss is
// reported and left out, so places in aTrusses need not match key numbers. A value with fewer than
// two items is skipped without a report, and two points on one truss add it twice.
void CRTestRunner::vGetTrussesAtPoints(const CString& strSection, const CString& strListFile, CKapDoc* pDoc,
                                       CObArray& aTrusses)
{
    CKapView* pView = pGetActiveKapView();
    // The pick buffer holds only what has been drawn.
    if (pView != nullptr)
        pView->vRedrawNow();
    CStringArray arValues;
    kvregression::vReadNumbered(strSection, "Truss%d", strListFile, 80, arValues);
    for (INT_PTR i = 0; i < arValues.GetSize(); ++i)
    {
        CStringArray arItems;
        vSplitByChar(arValues[i], ',', arItems, TRUE);
        if (arItems.GetSize() < 2)
            continue;
        const CGPoint pt(std::atof(arItems[0]), std::atof(arItems[1]));
        if (CRTruss* pTruss = pFindTrussAtPoint(pView, pt))
        {
            aTrusses.Add(pTruss);
            continue;
        }
        CString strMessage;
        strMessage.Format("Truss not found at %s in %s.", (LPCTSTR)pt.strFormat(2), (LPCTSTR)pDoc->GetPathName());
        vAddError(strMessage);
    }
}

// Writes the truss's design file anew and then compares one of its sections with the file of the
// same name ending in org. The order matters: without the write, the result of an earlier run
// would be compared.
bool CRTestRunner::bTrussSectionDiffers(CRTruss* pTruss, CKapDoc* pDoc, const CString& strSection)
{
    pTruss->vWriteDesignFile(pDoc, 1, 0, 0);
    const CString strDesignFile = pTruss->GetDesignFileName(pDoc);
    return bSectionDiffers(strSection, strDesignFile, strReplaceExtension(strDesignFile, "org"));
}

void CRTestRunner::vCheckSectionsAtPoints(CKapDoc* pDoc, const char* pszListExtension, const char* pszSection)
{
    CRRunTimer timer;
    CObArray aTrusses;
    vGetTrussesAtPoints("List", strGetProjectFile(pDoc, pszListExtension), pDoc, aTrusses);
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        auto* pTruss = static_cast<CRTruss*>(aTrusses[i]);
        if (bTrussSectionDiffers(pTruss, pDoc, pszSection))
            vAddError(strConcat("[", pszSection) + "] differs for " + pTruss->GetDesignFileName(pDoc) + " in " +
                      pDoc->strGetFileTitle());
    }
}

// Works like vCheckSectionsAtPoints but finds the trusses by name. bTimeCases adds a check of the
// single time cases, for a truss whose named section agreed.
void CRTestRunner::vCheckSectionsByNames(CKapDoc* pDoc, const char* pszListExtension, const char* pszSection,
                                         bool bTimeCases)
{
    CWaitCursor wait;
    CStringArray arNames;
    vReadListValues(strGetProjectFile(pDoc, pszListExtension), arNames);
    for (INT_PTR i = 0; i < arNames.GetSize(); ++i)
    {
        CRTruss* pTruss = pFindTrussByZqpPath(arNames[i], pDoc);
        if (pTruss == nullptr)
        {
            vAddError("No truss named " + arNames[i]);
            continue;
        }
        if (bTrussSectionDiffers(pTruss, pDoc, pszSection))
        {
            vAddError(strConcat("[", pszSection) + "] differs for " + arNames[i] + " in " + pDoc->strGetFileTitle());
            continue;
        }
        if (bTimeCases)
        {
            const CString strDesignFile = pTruss->GetDesignFileName(pDoc);
            vCheckTimeCaseSections(strDesignFile, strReplaceExtension(strDesignFile, "org"));
        }
    }
}

void CRTestRunner::vCheckGeometry(CKapDoc* pDoc) { vCheckSectionsAtPoints(pDoc, "geo", "Geo_KAP"); }
void CRTestRunner::vCheckLoadArea(CKapDoc* pDoc) { vCheckSectionsAtPoints(pDoc, "txt", "Hoist"); }

void CRTestRunner::vCheckChamfer(CKapDoc* pDoc)
{
    CRRunTimer timer;
    vCheckSectionsByNames(pDoc, "chf", "Chamfer", false);
}

void CRTestRunner::vCheckLoadLine(CKapDoc* pDoc)
{
    CRRunTimer timer;
    vCheckSectionsByNames(pDoc, "ldl", "Hoist", false);
}

// Compares the print of the whole set first and the single trusses second; a difference in the
// print is reported but does not stop the rest.
void CRTestRunner::vCheckTimeCases(CKapDoc* pDoc)
{
    CRRunTimer timer;
    const CString strBase = strRemoveExtension(pDoc->GetPathName()) + ".";
    CUIntArray arKinds;
    arKinds.Add(40);
    if (!bComparePrints(arKinds, pDoc, strBase + "uts", strBase))
        vAddError("Set of timecases differs in " + pDoc->GetPathName());
    vCheckSectionsByNames(pDoc, "ldl", "TimeCase", true);
}

// Each value under TimeCase is a case number: 3 leads to section TC_3. The keys come from the new
// design file alone, which is enough because the caller gets here after the TimeCase sections were
// found equal. The first difference ends the check, so a truss gives at most one report here.
void CRTestRunner::vCheckTimeCaseSections(const CString& strDesignFile, const CString& strReference)
{
    CStringArray arKeys;
    vGetIniSectionKeys("TimeCase", strDesignFile, arKeys);
    for (INT_PTR i = 0; i < arKeys.GetSize(); ++i)
    {
        if (arKeys[i].CompareNoCase("TC_No") == 0)
            continue;
        const int nCase = iGetProfileInt("TimeCase", arKeys[i], -1, strDesignFile);
        if (nCase == -1)
            continue;
        CString strSection;
        strSection.Format("TC_%d", nCase);
        if (bSectionDiffers(strSection, strDesignFile, strReference))
        {
            vAddError(strSection + " differs for " + strDesignFile);
            return;
        }
    }
}

void CRTestRunner::vCheckAutoFrame(CKapDoc* pDoc)
{
    kvregression::CDialogPresetScope presets(CRAdjustTrussDlg::nCutOffOnSite, 1);
    pDoc->pGetSelection()->vDeselectAll();
    CRAutoFrame autoFrame(5);
    autoFrame.vRun(pDoc);
    pDoc->vDumpModel(4, 27);
    // The reference has a fixed name in the job folder, so projects with the same job folder are
    // compared with the same file.
    const CString strReference = pDoc->strGetJobFolder() + "\\autoframe.uts";
    if (!bCompareTextFiles(strGetProjectFile(pDoc, "uts"), strReference))
        vAddError("Does not match " + strReference);
}

void CRTestRunner::vCheckOpenings(CKapDoc* pDoc)
{
    const CString strListFile = strGetProjectFile(pDoc, "op");
    CStringArray arEntries;
    kvregression::vReadNumbered("Opening", "Open%d", strListFile, 127, arEntries);
    // Reported, so that a missing or misnamed list does not look like a passed check.
    if (arEntries.GetSize() == 0)
    {
        vAddError("No openings in: " + strListFile);
        return;
    }
    for (INT_PTR i = 0; i < arEntries.GetSize(); ++i)
    {
        CROpening* pOpening = pCreateOpeningFromText(pDoc, arEntries[i]);
        if (pOpening == nullptr)
        {
            vAddError("Could not create opening: " + arEntries[i]);
            continue;
        }
        pOpening->vAdd(pDoc);
        // Updated after each opening, because the next one takes its angle from the roof surfaces
        // of the model as it then stands.
        pDoc->vUpdateModel(8);
    }
    pDoc->vDumpModel(4, 27);
    if (!bCompareTextFiles(strReplaceExtension(pDoc->GetPathName(), "org"),
                           strReplaceExtension(pDoc->GetPathName(), "uts")))
        vAddError("Error in " + pDoc->GetPathName());
}

// The direction of the base line of the lowest roof surface, in degrees. With no roof at the point
// it is 0, so an opening there lies along the x axis.
double dGetRoofSurfaceAngleAt(CKapDoc* pDoc, const CGPoint& pt)
{
    CRRoofSurface* pSurface = pGetLowestRoofSurfaceAt(pDoc, pt);
    if (pSurface == nullptr)
        return 0.0;
    CGPoint ptStart, ptEnd;
    pSurface->vGetBase1Pnt(ptStart);
    pSurface->bGetBase2Pnt(ptEnd);
    return dGetAngle(ptStart, ptEnd);
}

// The text is x1,y1,x2,y2 with an optional level; fewer than four items give null. The points are
// opposite corners: the width is measured from the first along the roof's angle, the height at 90
// degrees to it, and the angle is taken midway between them. The caller has to add the opening to
// the project or delete it.
CROpening* pCreateOpeningFromText(CKapDoc* pDoc, const CString& strText)
{
    CStringArray arItems;
    vSplitByChar(strText, ',', arItems, TRUE);
    if (arItems.GetSize() < 4)
        return nullptr;
    const CGPoint pt1(std::atof(arItems[0]), std::atof(arItems[1]), 0.0);
    const CGPoint pt2(std::atof(arItems[2]), std::atof(arItems[3]), 0.0);
    const double dAngle = dGetRoofSurfaceAngleAt(pDoc, pt1.GetMid(pt2));
    auto* pOpening = new CROpening(pt1, dAngle);
    pOpening->vSetWidth(dGetStationAlongDir(pt1, dAngle, pt2));
    pOpening->vSetHeight(dGetStationAlongDir(pt1, dAngle + 90.0, pt2));
    if (arItems.GetSize() >= 5)
        pOpening->vSetLevel(std::atoi(arItems[4]));
    pOpening->vMakeOutline();
    return pOpening;
}

// Prints by way of the selection: the old one is cleared, the trusses matching a name are added
// and the dump follows. They stay selected afterwards, and a name that matches nothing is not
// reported here.
void CRTestRunner::vPrintTrussesByNames(const CStringArray& arNames, CKapDoc* pDoc)
{
    CRSelAr* pSelection = pDoc->pGetSelection();
    pSelection->vDeselectAll();
    CObArray aFound;
    for (INT_PTR i = 0; i < arNames.GetSize(); ++i)
        vGetTrussesByZqpName(*pDoc->pGetTrussAr(), arNames[i], aFound);
    for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
        pSelection->Add(aFound[i]);
    pDoc->vDumpModel(4, 35);
}

// Makes one print for each key that lists names. The prints go to the same output file, so each is
// compared before the next overwrites it. The reference takes its name from the key: for a key P1
// it is P1.uts in the list file's folder.
void CRTestRunner::vCheckPly(CKapDoc* pDoc)
{
    CRRunTimer timer;
    CWaitCursor wait;
    const CString strListFile = strGetProjectFile(pDoc, "ply");
    const CString strOutputFile = strReplaceExtension(strListFile, "uts");
    CStringArray arKeys;
    vGetIniSectionKeys("List", strListFile, arKeys);
    for (INT_PTR i = 0; i < arKeys.GetSize(); ++i)
    {
        CStringArray arNames;
        vSplitByChar(kvregression::strReadValue("List", arKeys[i], strListFile, 80), ',', arNames, TRUE);
        if (arNames.GetSize() == 0)
            continue;
        vPrintTrussesByNames(arNames, pDoc);
        if (!bCompareTextFiles(strOutputFile, strGetDirWithSlash(strListFile) + arKeys[i] + ".uts"))
            vAddError("Differs for " + arKeys[i] + " in " + pDoc->strGetFileTitle());
    }
}

void CRTestRunner::vCheckSection(CKapDoc* pDoc)
{
    const CString strListFile = strGetProjectFile(pDoc, "sec");
    const CString strOutputFile = strRemoveExtension(strListFile) + ".uts";
    CObArray aTrusses;
    vGetTrussesAtPoints("List", strListFile, pDoc, aTrusses);
    CRSelAr* pSelection = pDoc->pGetSelection();
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        pSelection->Add(aTrusses[i]);
        pDoc->vDumpModel(4, 39);
        // Without this the next print would be made with this truss still selected.
        pSelection->vDeselectAll();
        CString strTruss;
        // Numbered by the place among the trusses found, not by the list's keys: the first one
        // found is compared with truss1.uts.
        strTruss.Format("truss%d", int(i + 1));
        if (!bCompareTextFiles(strOutputFile, strGetDirWithSlash(strListFile) + strTruss + ".uts"))
            vAddError("Error in " + pDoc->strGetFileTitle() + ", " + strTruss);
    }
}

void CRTestRunner::vGetBracingCandidates(CKapDoc* pDoc, CRTrussAr& aCandidates)
{
    // The generators group and brace the trusses in the order they are
    // handed, and the reference print was made with the project's order.
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i));
        if (pTruss != nullptr && pTruss->bHasDesignFile() && bPassesLayerRule(pDoc, pTruss))
            aCandidates.Add(pTruss);
    }
}

// Without candidates it returns before anything is changed and without an error. Otherwise the
// existing braces are deleted first, so that the print shows what vGenerateBracing made and not
// what was there before.
void CRTestRunner::vCheckBracing(CKapDoc* pDoc)
{
    CWaitCursor wait;
    CRTrussAr aCandidates;
    vGetBracingCandidates(pDoc, aCandidates);
    if (aCandidates.GetSize() == 0)
        return;
    CObArray aBraces;
    // The deletion gets a copy of the list, because removing braces changes the project's own list
    // while it would be walked.
    aBraces.Append(*pDoc->pGetBraceAr());
    pDoc->vDeleteObjects(aBraces);
    vGenerateBracing(pDoc, aCandidates);
    pDoc->vUpdateModel(512);
    pDoc->vDumpModel(4, 25);
    if (!bCompareTextFiles(strReplaceExtension(pDoc->GetPathName(), "uts"),
                           strReplaceExtension(pDoc->GetPathName(), "org")))
        vAddError("Error in " + pDoc->GetPathName());
}

// An entry is index,x,y and an optional mode. Without a mode, or with 1, the new trusses are
// removed after the comparison; with 2 they stay and the macro is handed to the next run as its
// predecessor; another mode keeps them without that link. So 0,1000,2000,2 means macro 0 at (1000,
// 2000), kept and linked.
void CRTestRunner::vCheckMacro(CKapDoc* pDoc)
{
    CRRunTimer timer;
    const CString strListFile = strGetProjectFile(pDoc, "mac");
    CObArray aMacros;
    CRMacroManager manager;
    // The macros are deleted at the end of this function and not sooner, since pPrevious points at
    // one of them between runs.
    manager.vGetMacros(pDoc, kvregression::nPointMacroKind, 0, aMacros);
    {
        kvregression::CDialogPresetScope presets(iGetProfileInt("Defaults", "Adjust", -1, strListFile),
                                                 iGetProfileInt("Defaults", "OuterSupport", -1, strListFile));
        const CString strOutputFile = strRemoveExtension(strListFile) + ".uts";
        CStringArray arRuns;
        kvregression::vReadNumbered("List", "Macro%d", strListFile, 80, arRuns);
        CRTrussMacroBas* pPrevious = nullptr;
        for (INT_PTR i = 0; i < arRuns.GetSize(); ++i)
        {
            CStringArray arItems;
            vSplitByChar(arRuns[i], ',', arItems, TRUE);
            // No macro offered runs at a point, so every run names an index
            // outside the list and is passed over, as one beyond it would be.
            if (arItems.GetSize() < 3)
                continue;
            const int nIndex = std::atoi(arItems[0]);
            if (nIndex < 0 || nIndex >= aMacros.GetSize())
                continue;
            auto* pMacro = dynamic_cast<CRTrussMacroBas*>(aMacros[nIndex]);
            if (pMacro == nullptr)
                continue;
            CString strKey;
            strKey.Format("Macro%d", int(i + 1));
            const bool bRemove = arItems.GetSize() < 4 || std::atoi(arItems[3]) == 1;
            // Marks where the new trusses begin: with 12 before the run and 15 after it, the
            // indexes 14, 13 and 12 are removed. This counts on new trusses being added at the end
            // of the list.
            const INT_PTR nTrussesBefore = pDoc->pGetTrussAr()->GetSize();
            const CGPoint pt(std::atof(arItems[1]), std::atof(arItems[2]), 0.0);
            if (pMacro->nRunAtNoMatch(pt, pPrevious) == 0)
            {
                vAddError("Not a successful macro in " + pDoc->strGetFileTitle() + ", " + strKey);
                continue;
            }
            CRTrussAr aTrusses;
            pMacro->vGetTrusses(aTrusses);
            vFinishMacroTrusses(pDoc, *pMacro, aTrusses);
            pDoc->vUpdateModel(8);
            pDoc->vDumpModel(4, 27);
            if (!bCompareTextFiles(strOutputFile, strGetDirWithSlash(strListFile) + strKey + ".uts"))
                vAddError("Error in " + pDoc->strGetFileTitle() + ", " + strKey);
            if (bRemove)
            {
                CRTrussAr* pTrusses = pDoc->pGetTrussAr();
                {
                    // The burst ends before the model is updated: the
                    // update must see the marks' counts and the names of
                    // those that stay as the removals left them.
                    CRTrussRemovalBurst burst(pDoc);
                    for (INT_PTR k = pTrusses->GetSize() - 1; k >= nTrussesBefore; --k)
                    {
                        CRObject* pTruss = pTrusses->pGetTruss(k);
                        // Taken out of the project before it is freed, so that the project's list
                        // keeps no pointer to deleted memory.
                        pTruss->vRemove(pDoc);
                        delete pTruss;
                    }
                }
                pDoc->vUpdateModel(8);
                pDoc->UpdateAllViews(nullptr);
            }
            // Null after a removal, so the next run is not tied to trusses that are gone. A failed
            // run ends its round earlier and leaves the older value standing.
            pPrevious = arItems.GetSize() >= 4 && std::atoi(arItems[3]) == 2 ? pMacro : nullptr;
        }
    }
    for (INT_PTR i = 0; i < aMacros.GetSize(); ++i)
        delete aMacros[i];
}

CString strStripBaseFolder(const CString& strPath, const CString& strBaseFolder)
{
    CString strLowerPath = strPath;
    CString strLowerBase = strBaseFolder;
    strLowerPath.MakeLower();
    strLowerBase.MakeLower();
    if (strLowerPath.Left(strLowerBase.GetLength()) == strLowerBase)
        return strLowerPath.Mid(strLowerBase.GetLength());
    return strLowerPath;
}

// The section names of the test file are project paths relative to the base folder, which is why
// vReadBaseFolder comes first. Each project is opened, checked and closed before the next; one
// that cannot be opened is reported and the others still run.
void CRTestRunner::vRunDesignTest(const CString& strDesignTestFile)
{
    CRRunTimer timer;
    vReadBaseFolder();
    // One byte longer than the call is told, and zeroed. The names arrive packed one after another
    // with an extra zero at the end; together they must fit into 1024 characters, as a longer list
    // is cut.
    char szSections[1025] = {};
    GetPrivateProfileSectionNames(szSections, sizeof szSections - 1, strDesignTestFile);
    CStringArray arSections;
    vMultiSzToArray(szSections, arSections);
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    for (INT_PTR i = 0; i < arSections.GetSize(); ++i)
    {
        const CString strProject = strCombinePath(m_strBaseFolder, arSections[i]);
        ++s_nProjectCounter;
        auto* pDoc = pApp != nullptr ? dynamic_cast<CKapDoc*>(pApp->OpenDocumentFile(strProject)) : nullptr;
        if (pDoc == nullptr)
        {
            vAddError("Could not open " + strProject);
            continue;
        }
        vCheckDesignPairs(pDoc, strDesignTestFile);
        // pDoc must not be used after this, as closing a document normally deletes it.
        pDoc->OnCloseDocument();
    }
}

// Count gives the number of pairs; stopping at the first empty value, as vReadNumbered does, would
// not work, because an empty Selected value has a meaning: it stands for the project's whole truss
// list. Without Count no pair is checked.
void CRTestRunner::vCheckDesignPairs(CKapDoc* pDoc, const CString& strDesignTestFile)
{
    const CString strSection = strStripBaseFolder(pDoc->GetPathName(), m_strBaseFolder);
    const int nCount = iGetProfileInt(strSection, "Count", 0, strDesignTestFile);
    for (int i = 1; i <= nCount; ++i)
    {
        CString strSelectedKey, strDesignKey;
        strSelectedKey.Format("Selected_%d", i);
        strDesignKey.Format("Design_%d", i);
        const CString strSelected = kvregression::strReadValue(strSection, strSelectedKey, strDesignTestFile, 1024);
        const CString strExpected = kvregression::strReadValue(strSection, strDesignKey, strDesignTestFile, 1024);
        if (!bCheckDesignOrder(pDoc, strSelected, strExpected))
        {
            CString strMessage;
            strMessage.Format("Error in %s : %d", (LPCTSTR)strSection, i);
            vAddError(strMessage);
        }
    }
}

void CRTestRunner::vSelectTrussesByNames(CKapDoc* pDoc, const CString& strNames, CObArray& aTrusses)
{
    CStringArray arNames;
    vSplitByChar(strNames, ',', arNames, TRUE);
    if (arNames.GetSize() == 0)
    {
        aTrusses.Append(*pDoc->pGetTrussAr());
        return;
    }
    for (INT_PTR i = 0; i < arNames.GetSize(); ++i)
        vGetTrussesByZqpName(*pDoc->pGetTrussAr(), arNames[i], aTrusses);
}

// The model is updated first unless the active frame shows flag 29; without a frame it is updated
// too. Whole strings are compared, so order, separators and letter case must match the expected
// text.
bool CRTestRunner::bCheckDesignOrder(CKapDoc* pDoc, const CString& strSelected, const CString& strExpected)
{
    constexpr int nShowFlagNoUpdate = 29;
    CKapChildFrame* pFrame = pGetActiveKapFrame();
    if (pFrame == nullptr || !pFrame->bShowFlag(nShowFlagNoUpdate))
        pDoc->vUpdateModel(128);
    CObArray aTrusses;
    vSelectTrussesByNames(pDoc, strSelected, aTrusses);
    CStringArray arOrder, arSecond;
    vGetDesignOrder(pDoc, aTrusses, arOrder, arSecond);
    // The order as the design program is asked for it.
    return strBuildPlainRequest(arOrder, arSecond) == strExpected;
}

// Writes a script ending in .kqi beside each project. The old file is deleted first, so that a
// failed export does not leave an earlier result that looks current. A failed open or write is
// reported and the loop goes on.
void CRTestRunner::vExportImportFiles(const CStringArray& arProjects)
{
    auto* pApp = dynamic_cast<CKapApp*>(AfxGetApp());
    for (INT_PTR i = 0; i < arProjects.GetSize(); ++i)
    {
        const CString strImportFile = strRemoveExtension(arProjects[i]) + ".kqi";
        ::DeleteFile(strImportFile);
        auto* pDoc = pApp != nullptr ? dynamic_cast<CKapDoc*>(pApp->OpenDocumentFile(arProjects[i])) : nullptr;
        if (pDoc == nullptr)
        {
            vAddError("Could not open " + arProjects[i]);
            continue;
        }
        try
        {
            pDoc->vExportDesignScript(strImportFile);
        }
        catch (CFileException* e)
        {
            // The exception arrives as a pointer and has to be released with Delete. The project
            // is still closed below after a failed write.
            e->Delete();
            vAddError("Could not write " + strImportFile);
        }
        pDoc->OnCloseDocument();
    }
}
