/*
 * Takes the design and data files of a source truss over those of target trusses, and treats a
 * source in the job's own folder differently from one elsewhere. The constructor settles this in
 * m_bOtherFolder and reads the source's type and spacing for later comparison with each target.
 * For another folder, vPrepareTargets first deletes the targets' files and vCopyFiles has each
 * target write its design file after the copy. For the same folder the preparation does nothing,
 * and vCheckSpacing adjusts the target files instead. vRefreshTrusses reads the state back from
 * the files, so it belongs after vImportGroup.
 */
#include "loads/RDesignFileImport.h"

#include "app/KapDoc.h"
#include "designlink/RZqpOrder.h"
#include "designlink/TrussFiles.h"
#include "designlink/TrussLists.h"
#include "designlink/TrussMarks.h"
#include "floor/RInfillSection.h"
#include "loads/RSupportRecord.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinProfile.h"
#include "printing/PathHelpers.h"
#include "project/SettingsResolver.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussedit/RDesignLinks.h"

#include <cmath>
#include <cstdlib>

namespace kvdesignimport
{
enum : UINT
{
    // The section and key names are string resources too, so changing one of those strings changes
    // which profile entries are read and deleted here.
    IDS_OTHER_SPACING = 62161,
    IDS_SECTION_UK = 64183,
    IDS_KEY_GIRDER = 64184,
    IDS_SECTION_LOAD = 62677,
    IDS_KEY_CC = 62691,
};
constexpr int nUpdateDesignState = 128;
// A smaller difference of centre distances is the same distance.
constexpr double dSpacingTolerance = 0.9;

CRTruss* pTrussAt(const CObArray& a, INT_PTR i) { return dynamic_cast<CRTruss*>(a.GetAt(i)); }

CString strText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Trailing backslashes go, so that the result can be compared with a job folder trimmed the same
// way: C:\Jobs\A\x.zqp gives C:\Jobs\A.
CString strFolderOf(const CString& strPath)
{
    CString strFolder = strGetDirWithSlash(strPath);
    strFolder.TrimRight('\\');
    return strFolder;
}

// The design files of the truss, one per design variant.
void vGetDesignFiles(CKapDoc* pDoc, const CRTruss* pTruss, CStringArray& aFiles)
{
    aFiles.RemoveAll();
    const CString strFirst = pTruss->GetDesignFileName(pDoc, &aFiles);
    // When the call fills no list, the single name it returned stands in for it. The list stays
    // empty only if that name is empty as well.
    if (aFiles.GetSize() == 0 && !strFirst.IsEmpty())
        aFiles.Add(strFirst);
}

// The defaults come second, so that they are applied on top of the state just read and are not
// replaced by it.
void vApplyFreshStart(CKapDoc* pDoc, CRTruss* pTruss)
{
    pTruss->vReadDesignState(pDoc);
    pTruss->vApplyDocumentDefaults(pDoc, true);
}
} // namespace kvdesignimport

CRDesignFileImport::CRDesignFileImport(CKapDoc* pDoc, const CString& strSourcePath,
                                       const CStringArray& aSourceDesignFiles, const CStringArray& aSourceDataFiles)
    : m_pDoc(pDoc), m_aSourceDesignFiles(aSourceDesignFiles), m_aSourceDataFiles(aSourceDataFiles)
{
    using namespace kvdesignimport;
    if (pDoc != nullptr)
    {
        CString strJob = pDoc->strGetJobFolder();
        strJob.TrimRight('\\');
        m_bOtherFolder = strFolderOf(strSourcePath).CompareNoCase(strJob) != 0;
    }
    // Both lists must have an entry; otherwise neither the type nor the spacing is taken from the
    // source.
    if (m_aSourceDataFiles.GetSize() == 0 || m_aSourceDesignFiles.GetSize() == 0)
        return;
    const CString& strFirst = m_aSourceDesignFiles[0];
    char szType[80] = {};
    GetPrivateProfileString("GeoKap", "Type", "", szType, sizeof(szType), strFirst);
    CStringArray aValues;
    vSplitByString(szType, ",", aValues);
    // The value holds family and variant as two numbers: "3,2" becomes the flat index of family 3,
    // variant 2. With fewer than two parts the type is not set from the file.
    if (aValues.GetSize() >= 2 && pDoc != nullptr && pDoc->pGetFormats() != nullptr)
        m_nSourceType = short(pDoc->pGetFormats()->nGetFlatIndex(std::atoi(aValues[0]), std::atoi(aValues[1])));
    char szSpacing[64] = {};
    GetPrivateProfileString(strText(IDS_SECTION_LOAD), strText(IDS_KEY_CC), "", szSpacing, sizeof(szSpacing),
                            strFirst);
    m_dSourceSpacing = std::atof(szSpacing);
}

void CRDesignFileImport::vPrepareTargets(const CStringArray& aTargetMarks)
{
    using namespace kvdesignimport;
    if (!m_bOtherFolder || m_pDoc == nullptr)
        return;
    const CRTrussAr& aAll = *m_pDoc->pGetAllTrussAr();
    CObArray aFound;
    for (INT_PTR m = 0; m < aTargetMarks.GetSize(); ++m)
    {
        CRTruss* pTruss = pFindTrussByName(aTargetMarks[m], aAll, 0, false);
        if (pTruss == nullptr || !pTruss->bHasDesignFile())
            continue;
        // The files go before the fresh start, because that start reads the design state and would
        // otherwise find the old results.
        vDeleteTrussFiles(m_pDoc, pTruss);
        vApplyFreshStart(m_pDoc, pTruss);
        aFound.Add(pTruss);
    }
    if (aFound.GetSize() == 0)
        return;
    // The other trusses of those marks share the deleted files.
    CObArray aOfMarks;
    for (INT_PTR m = 0; m < aTargetMarks.GetSize(); ++m)
        vGetTrussesByMark(aAll, aTargetMarks[m], aOfMarks);
    // Trusses in aFound had their fresh start in the first loop and are passed over here.
    for (INT_PTR i = 0; i < aOfMarks.GetSize(); ++i)
        if (CRTruss* pTruss = pTrussAt(aOfMarks, i); pTruss != nullptr && iFindInArray(aFound, pTruss) < 0)
            vApplyFreshStart(m_pDoc, pTruss);
    vRecomputeInfillSectionsOfTrusses(m_pDoc, aOfMarks);

    // The names come from all trusses of the document, not only from the targets, and their data
    // is read before the model, the links and the order are updated.
    CStringArray aNames;
    vGetZqpNames(aAll, &aNames);
    for (INT_PTR i = 0; i < aNames.GetSize(); ++i)
        m_pDoc->vReadZqiData(aNames[i]);
    m_pDoc->vUpdateModel(nUpdateDesignState);
    if (CRDesignLinks* pLinks = m_pDoc->pGetDesignLinks())
        pLinks->vRebuild(m_pDoc);
    if (CRZqpOrder* pOrder = m_pDoc->pGetZqpOrder())
        pOrder->vUpdate(m_pDoc);
}

// The spacing check does not depend on bCopy: for a source in the job's folder it also runs, and
// deletes keys, when nothing was copied.
void CRDesignFileImport::vImportGroup(bool bCopy, const CObArray& aTrusses)
{
    using namespace kvdesignimport;
    if (m_pDoc == nullptr)
        return;
    CObArray aOnePerName;
    vGetFirstPerZqpName(aTrusses, aOnePerName);
    for (INT_PTR i = 0; i < aOnePerName.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aOnePerName, i);
        if (pTruss == nullptr)
            continue;
        if (bCopy)
            vCopyFiles(pTruss);
        if (!m_bOtherFolder)
            vCheckSpacing(pTruss);
    }
}

void CRDesignFileImport::vCopyFiles(CRTruss* pTruss)
{
    using namespace kvdesignimport;
    CStringArray aDesignFiles, aDataFiles;
    vGetDesignFiles(m_pDoc, pTruss, aDesignFiles);
    pTruss->vGetTempDataFiles(m_pDoc, aDataFiles);
    // What the profile functions still hold of the old files would be
    // written over the copies.
    for (INT_PTR i = 0; i < aDesignFiles.GetSize(); ++i)
        bFlushProfile(aDesignFiles[i]);
    // Files pair up by position, and a target without a counterpart keeps its content: with 3
    // design files against 2 sources, the third is not overwritten. A file that is its own source
    // is skipped.
    for (INT_PTR i = 0; i < aDesignFiles.GetSize() && i < m_aSourceDesignFiles.GetSize(); ++i)
        if (aDesignFiles[i].CompareNoCase(m_aSourceDesignFiles[i]) != 0)
            CopyFile(m_aSourceDesignFiles[i], aDesignFiles[i], FALSE);
    for (INT_PTR i = 0; i < aDataFiles.GetSize() && i < m_aSourceDataFiles.GetSize(); ++i)
        if (aDataFiles[i].CompareNoCase(m_aSourceDataFiles[i]) != 0)
            CopyFile(m_aSourceDataFiles[i], aDataFiles[i], FALSE);
    // Comes after the copying, since it works on the new content. A source from another folder
    // makes the truss write its design file; otherwise only a differing type matters, and then the
    // section is removed from each design file of the target, copied or not.
    if (m_bOtherFolder)
        pTruss->vWriteDesignFile(m_pDoc, 1, 0, 0);
    else if (CRFormats* pFormats = m_pDoc->pGetFormats();
             pFormats != nullptr &&
             pFormats->nGetFlatIndex(pTruss->m_Type.m_nFamily, pTruss->m_Type.m_nVariant) != m_nSourceType)
        // Load transfer results of another member type must not be taken.
        for (INT_PTR i = 0; i < aDesignFiles.GetSize(); ++i)
            bDeleteProfileSection(aDesignFiles[i], "Load_Trans");
    // Done for both kinds of source, as the list held under this design name belongs to the design
    // just replaced.
    vRemoveSupportList(m_pDoc->pGetLoadTransferMap(), pTruss->m_strDesignName);
}

void CRDesignFileImport::vCheckSpacing(CRTruss* pTruss)
{
    using namespace kvdesignimport;
    CStringArray aDesignFiles;
    vGetDesignFiles(m_pDoc, pTruss, aDesignFiles);
    for (INT_PTR i = 0; i < aDesignFiles.GetSize(); ++i)
    {
        const CString& strFile = aDesignFiles[i];
        // With 600 at the truss, a source at 600.5 passes without a question, while one at 400
        // asks. The message shows whole numbers, cut off and not rounded, so 599.6 appears as 599.
        if (std::fabs(m_dSourceSpacing - pTruss->dGetLoadCC()) > dSpacingTolerance)
        {
            CString strQuestion;
            strQuestion.Format(strText(IDS_OTHER_SPACING), (LPCTSTR)pTruss->m_strMark, int(pTruss->dGetLoadCC()),
                               int(m_dSourceSpacing));
            // No removes the spacing entry from this file, while Yes leaves the entry it now has.
            if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) == IDNO)
                bDeleteProfileKey(strFile, strText(IDS_SECTION_LOAD), strText(IDS_KEY_CC));
        }
        // These two entries are removed whatever the spacing and the answer, so a copied design
        // does not bring the source's values along.
        bDeleteProfileKey(strFile, strText(IDS_SECTION_UK), strText(IDS_KEY_GIRDER));
        bDeleteProfileKey(strFile, "General", "Type_no");
    }
}

void CRDesignFileImport::vRefreshTrusses(const CObArray& aTrusses, bool bRewrite)
{
    using namespace kvdesignimport;
    if (m_pDoc == nullptr)
        return;
    // Unlike the once-per-mark writing in CRDesignCopy::vFinish, each truss writes here when
    // bRewrite is set. The state is read before that, so the writing starts from what the copied
    // files hold, and vUpdate closes the work on each truss in both cases.
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i)
    {
        CRTruss* pTruss = pTrussAt(aTrusses, i);
        if (pTruss == nullptr)
            continue;
        pTruss->vReadDesignState(m_pDoc);
        // The files just taken over carry their results: the truss is told it
        // changed, its design state stays the one they report.
        if (bRewrite)
        {
            pTruss->vSetChangedFlag();
            pTruss->vWriteDesignFile(m_pDoc, 1, 0, 0);
        }
        pTruss->vUpdate();
    }
}
