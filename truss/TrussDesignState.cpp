// How far the truss design program has come with a truss, kept in the
// truss and in the [Dim] section of its design files, and the few values
// the truss reads back from those files.
#include "truss/Truss.h"
#include "truss/JobFolderNames.h"

#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "loads/RTrussAuxData.h"
#include "platform/afx/AfxColl.h"
#include "platform/afx/AfxString.h"
#include "platform/win32/WinFile.h"
#include "printing/PathHelpers.h"
#include "runtime/Profile.h"
#include "truss/TrussAr.h"
#include "trussdata/RBracing.h"
#include "trussdata/RChord.h"
#include "trussdata/RDeadLoad.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RLiveLoad.h"
#include "designlink/ZolConfigFiles.h"
#include "trussedit/RDesignLinks.h"

#include <cmath>
#include <cstdlib>

namespace kvtrussstate
{
// These are ids of the string table, not the names themselves. strText loads the section and key
// names each time they are used, so the table must keep the spelling found in the design files.
constexpr UINT nSectionDim = 62687;
constexpr UINT nKeyState = 62688;
constexpr UINT nSectionGeo = 64777;
constexpr UINT nKeyPlateNo = 64176;

CString strText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// GetFileAttributes answers INVALID_FILE_ATTRIBUTES for a path it cannot reach, and that value has
// the directory bit set as well. A folder with the right name does not count as a file.
bool bIsFile(const CString& strPath)
{
    const DWORD dw = GetFileAttributes(strPath);
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

CKapDoc* pDocOrActive(CKapDoc* pDoc) { return pDoc != nullptr ? pDoc : pGetActiveDoc(); }
} // namespace kvtrussstate

namespace kvtrussstate
{
// The result ends in a backslash whatever the document answers, so callers can append a file name
// directly. The document must not be null; callers check it first.
CString strJobFolderOf(CKapDoc* pDoc)
{
    CString strFolder = pDoc->strGetJobFolder();
    // The test for an empty string has to come first, because the second half would otherwise look
    // at index -1.
    if (strFolder.IsEmpty() || strFolder[strFolder.GetLength() - 1] != '\\')
        strFolder += '\\';
    return strFolder;
}
} // namespace kvtrussstate

CRJobFolderNames::CRJobFolderNames(CKapDoc* pDoc)
{
    // Without a document m_strFolder stays empty. strJobFolderOf never yields an empty string, so
    // strGetPdfPath will not match these names to a folder and asks the disk instead.
    if (pDoc == nullptr)
        return;
    m_strFolder = kvtrussstate::strJobFolderOf(pDoc);
    // The folder as the looks at its files name it, so that both find the
    // one listing its watch keeps up to date.
    const CString strSpelt = m_strFolder.GetLength() > 3 ? m_strFolder.Left(m_strFolder.GetLength() - 1) : m_strFolder;
    // The closing backslash is cut off only beyond three characters: "C:\Jobs\" becomes "C:\Jobs",
    // while a drive root such as "C:\" keeps it, since "C:" alone means something else.
    m_names.bTake(strSpelt);
}

CString CRTruss::strGetPdfPath(CKapDoc* pDoc) const { return strGetPdfPath(pDoc, nullptr); }

// Looks for a PDF under the design name first and under the mark second, and returns an empty
// string when neither file exists. The job names are optional and only save looks at the disk.
CString CRTruss::strGetPdfPath(CKapDoc* pDoc, const CRJobFolderNames* pJobNames) const
{
    pDoc = kvtrussstate::pDocOrActive(pDoc);
    if (pDoc == nullptr)
        return CString();
    const CString strFolder = kvtrussstate::strJobFolderOf(pDoc);
    // A listing taken from another folder would report files of this one as missing, so it is
    // dropped. The comparison minds case; a mere difference in spelling costs speed, not
    // correctness.
    if (pJobNames != nullptr && pJobNames->m_strFolder != strFolder)
        pJobNames = nullptr;
    // A name of nothing would find a file called ".pdf". A mark spelt as
    // the design name (most trusses) names the file just found missing: the
    // truss list asks this of every leaf, the menus of every selected truss.
    const auto bThere = [&](const CString& strName) {
        const CString strFile = strName + ".pdf";
        // The listing can only rule a file out. A name it does not know to be missing is still
        // looked up on the disk before its path is returned.
        return (pJobNames == nullptr || !pJobNames->m_names.bKnownMissing((LPCTSTR)strFile)) &&
               kvtrussstate::bIsFile(strFolder + strFile);
    };
    if (!m_strDesignName.IsEmpty() && bThere(m_strDesignName))
        return strFolder + m_strDesignName + ".pdf";
    if (!m_strMark.IsEmpty() && m_strMark != m_strDesignName && bThere(m_strMark))
        return strFolder + m_strMark + ".pdf";
    return CString();
}

// Takes a designed truss, state 2 or 3, back to state 1 and writes "0" under the state key of its
// design file. In other states nothing is written, so the setters below may call this repeatedly
// at no cost.
void CRTruss::vResetDesignState()
{
    if (m_nDesignState != 2 && m_nDesignState != 3)
        return;
    m_nDesignState = 1;
    vWriteDesignKey(kvtrussstate::strText(kvtrussstate::nSectionDim), kvtrussstate::strText(kvtrussstate::nKeyState),
                    "0", pGetActiveDoc());
}

// Unlike vResetDesignState this writes the "0" whatever the present state is. The member is not
// set here but read back afterwards, so that truss and file agree.
void CRTruss::vAskForDesign(CKapDoc* pDoc)
{
    vWriteDesignKey(kvtrussstate::strText(kvtrussstate::nSectionDim), kvtrussstate::strText(kvtrussstate::nKeyState),
                    "0", pDoc);
    vReadDesignState(pDoc);
}

// True for state 2 when the "Alt" entry is 0 or absent, as a missing key reads as 0. State 3 does
// not qualify.
bool CRTruss::bIsDesignedWithoutAlt(CKapDoc* pDoc) const
{
    if (m_nDesignState != 2)
        return false;
    return iGetProfileInt(kvtrussstate::strText(kvtrussstate::nSectionDim), "Alt", 0, GetDesignFileName(pDoc)) == 0;
}

void CRTruss::vCheckDesignFiles(CKapDoc* pDoc)
{
    if (m_nDesignState != 2 && m_nDesignState != 3)
        return;
    CStringArray aFiles;
    vGetTempDataFiles(pDoc, aFiles);
    // The cheap look at the file comes first, so the design file is read only when something is
    // missing. After the first reset the state is 1, and further missing files change nothing.
    for (INT_PTR i = 0; i < aFiles.GetSize(); ++i)
        if (!kvtrussstate::bIsFile(aFiles[i]) && !bIsDesignedWithoutAlt(pDoc))
            vResetDesignState();
}

void CRTruss::vSetMark(const CString& strMark)
{
    // A change of case alone, "t1" to "T1", keeps the mark state, although the new spelling is
    // still stored below.
    if (strMark.CompareNoCase(m_strMark) != 0)
        m_nMarkState = 0;
    m_strMark = strMark;
    m_strDesignName = strMark;
    // The state is read last, once both the mark and the design name are in place, so that it
    // belongs to the new name and not to the old one.
    vReadDesignState(pGetActiveDoc());
}

// Gives project defaults to trusses that have neither records nor a design file. The document is
// flagged and the views are redrawn once after the loop, not for each truss.
void CRTruss::vRefreshUndesigned(CRTrussAr& aTrusses, CKapDoc* pDoc)
{
    bool bAny = false;
    for (INT_PTR i = 0; i < aTrusses.GetSize(); ++i) {
        CRTruss* pTruss = aTrusses.pGetTruss(i);
        // Dead load item 0 serves as the sign that the truss has its records already; such a truss
        // is left alone, as is an empty slot in the list.
        if (pTruss == nullptr || pTruss->m_DeadLoad.bHasItem(0))
            continue;
        if (pTruss->bDesignFileExists(pDoc))
            continue;
        pTruss->vReadDesignState(pDoc);
        // A truss that holds the project's records already changes nothing
        // a save would write: the project is no more changed than it was.
        if (pTruss->bTakeDocumentDefaults(pDoc))
            bAny = true;
    }
    if (bAny && pDoc != nullptr) {
        pDoc->SetModifiedFlag(TRUE);
        pDoc->UpdateAllViews(nullptr);
    }
}

// An empty string can mean no design file, no active document or no such entry; callers cannot
// tell these apart. The file name comes from the document's design links here, not from
// GetDesignFileName.
CString CRTruss::strGetDesignValue(LPCTSTR pszKey) const
{
    if (!bHasDesignFile())
        return CString();
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return CString();
    return strReadZqiString(pDoc->pGetDesignLinks()->strGetDesignName(*this), kvtrussstate::strText(kvtrussstate::nSectionGeo),
                            pszKey);
}

CString CRTruss::strGetDesignFamily() const { return strGetDesignValue("Family"); }
CString CRTruss::strGetDesignPitch() const { return strGetDesignValue("Pitch"); }
CString CRTruss::strGetDesignSpan() const { return strGetDesignValue("Span"); }
CString CRTruss::strGetDesignSpanSup() const { return strGetDesignValue("SpanSup"); }

double CRTruss::dGetPriceWeight() const
{
    // atof yields 0.0 for text that does not begin with a number, so a missing weight and an
    // unreadable one both come out as zero.
    return std::atof(strGetProfileString("Price", "Weight", "0", GetDesignFileName()));
}

bool CRTruss::bHasPlates() const
{
    return iGetProfileInt(kvtrussstate::strText(kvtrussstate::nSectionGeo),
                          kvtrussstate::strText(kvtrussstate::nKeyPlateNo), 0, GetDesignFileName()) > 0;
}

// Each of the three pointers may be null when the caller has no interest in that flag. Those given
// are cleared first, so they hold defined values on every way out.
void CRTruss::vGetFailFlags(CKapDoc* pDoc, bool* pbFail0, bool* pbFail1, bool* pbFail2) const
{
    for (bool* pb : {pbFail0, pbFail1, pbFail2})
        if (pb != nullptr)
            *pb = false;
    if (!bHasDesignFile())
        return;
    const CString strFile = GetDesignFileName(pDoc);
    const CString strDim = kvtrussstate::strText(kvtrussstate::nSectionDim);
    // The fail bits count only while the file itself says state 2; the truss's own m_nDesignState
    // is not consulted here.
    if (iGetProfileInt(strDim, kvtrussstate::strText(kvtrussstate::nKeyState), -1, strFile) == 2) {
        const int nFail = iGetProfileInt(strDim, "Fail", -1, strFile);
        // -1 stands for a missing entry and must be sorted out before the bits are tested, as it
        // has all of them set. A value of 5 sets the first and third flags, a value of 4 the third
        // alone.
        if (nFail != -1) {
            if (pbFail0 != nullptr)
                *pbFail0 = (nFail & 1) != 0;
            if (pbFail1 != nullptr)
                *pbFail1 = (nFail & 2) != 0;
            if (pbFail2 != nullptr)
                *pbFail2 = (nFail & 4) != 0;
        }
    }
    // For family 8 the third flag is set whenever the first two are clear, even if the file
    // reported no failure. This applies only to callers that pass all three pointers.
    if (m_Type.m_nFamily == 8 && pbFail0 != nullptr && pbFail1 != nullptr && pbFail2 != nullptr && !*pbFail0 &&
        !*pbFail1)
        *pbFail2 = true;
}

void CRTruss::vSetWidth(double dWidth, bool bReset)
{
    // The difference must be taken before the member is overwritten. The new width is stored in
    // any case; the tolerance decides only about the design reset.
    const bool bChanged = std::fabs(dWidth - m_dWidth) > 0.01;
    m_dWidth = dWidth;
    if (bReset && bChanged)
        vResetDesignState();
}

void CRTruss::vSetPlies(short nPlies, bool bReset)
{
    const bool bChanged = nPlies != m_nPlies;
    m_nPlies = nPlies;
    if (bReset && bChanged)
        vResetDesignState();
}

void CRTruss::vSetBracingValue(int nId, int nValue)
{
    // A bracing item the truss does not hold is not created, and an unchanged value leaves both
    // the record and the design alone.
    if (!m_Bracing.bHasItem(nId) || m_Bracing.nGetItemValue(nId) == nValue)
        return;
    m_Bracing.vSetItemValue(nId, nValue);
    vResetDesignState();
}

void CRTruss::vSetBracingDouble(int nId, double dValue)
{
    if (!m_Bracing.bHasItem(nId))
        return;
    // The old value is compared before the record is changed, and the reset follows once the new
    // value is stored. The dead load setters below work in the same order.
    const bool bChanged = std::fabs(m_Bracing.dGetItemDouble(nId) - dValue) > 0.1;
    m_Bracing.vSetItemDouble(nId, dValue);
    if (bChanged)
        vResetDesignState();
}

void CRTruss::vSetDeadLoadFactor(int nId, double dFactor)
{
    if (!m_DeadLoad.bHasItem(nId))
        return;
    const bool bChanged = std::fabs(m_DeadLoad.dGetFactor(nId) - dFactor) > 0.1;
    m_DeadLoad.vSetFactor(nId, dFactor);
    if (bChanged)
        vResetDesignState();
}

void CRTruss::vSetDeadLoad(int nId, double dLoad)
{
    if (!m_DeadLoad.bHasItem(nId))
        return;
    const bool bChanged = std::fabs(m_DeadLoad.dGetLoad(nId) - dLoad) > 0.1;
    m_DeadLoad.vSetLoad(nId, dLoad);
    if (bChanged)
        vResetDesignState();
}

void CRTruss::vSetLoadValue(int i, double dValue)
{
    // There are two load values, at index 0 and 1; another index is ignored rather than written
    // outside the array.
    if (i < 0 || i > 1)
        return;
    const bool bChanged = std::fabs(m_dLoadValue[i] - dValue) > 0.1;
    m_dLoadValue[i] = dValue;
    if (bChanged)
        vResetDesignState();
}

void CRTruss::vSetLiveLoad(int nCase, double dLoad)
{
    if (!m_LiveLoad.bHasCase(nCase))
        return;
    // This setter reacts to finer changes than vSetLiveLoadCase, which writes the same record. A
    // step from 1.00 to 1.05 resets the design here (limit 0.01) but not there (limit 0.1).
    const bool bChanged = std::fabs(m_LiveLoad.dGetLoad(nCase) - dLoad) > 0.01;
    m_LiveLoad.vSetLoad(nCase, dLoad);
    if (bChanged)
        vResetDesignState();
}

void CRTruss::vSetLiveLoadCase(int nCase, double dLoad)
{
    if (!m_LiveLoad.bHasCase(nCase))
        return;
    const bool bChanged = std::fabs(m_LiveLoad.dGetLoad(nCase) - dLoad) > 0.1;
    m_LiveLoad.vSetLoad(nCase, dLoad);
    if (bChanged)
        vResetDesignState();
}

// Depth, lock code and maximum depth of one dimension item each have their own setter. They are
// whole numbers, so they are compared exactly, and an equal value ends the call without a reset.
void CRTruss::vSetDimension(int nId, int nDepth)
{
    if (!m_Dimensions.bHasItem(nId) || m_Dimensions.nGetDim(nId) == nDepth)
        return;
    m_Dimensions.vSetDim(nId, nDepth);
    vResetDesignState();
}

void CRTruss::vSetDimensionExtra(int nId, int nLockCode)
{
    if (!m_Dimensions.bHasItem(nId) || m_Dimensions.nGetLockCode(nId) == nLockCode)
        return;
    m_Dimensions.vSetItemExtra(nId, nLockCode);
    vResetDesignState();
}

void CRTruss::vSetDimensionItem(int nId, int nMaxDepth)
{
    if (!m_Dimensions.bHasItem(nId) || m_Dimensions.nGetItemValue(nId) == nMaxDepth)
        return;
    m_Dimensions.vSetItemValue(nId, nMaxDepth);
    vResetDesignState();
}

// Empties the records only. Unlike the setters above it does not call vResetDesignState, so a
// caller that wants the design withdrawn has to see to that itself.
void CRTruss::vClearRecords()
{
    m_DeadLoad.vRemoveAll();
    m_LiveLoad.vRemoveAll();
    m_Bracing.vRemoveAll();
    m_Dimensions.vRemoveAll();
}

// The auxiliary data is made on first request and the same object is returned from then on. Code
// that must not create it, such as vClearTransferData, tests m_pAux directly.
CRTrussAuxData* CRTruss::pGetAuxData()
{
    if (m_pAux == nullptr)
        m_pAux = new CRTrussAuxData(this);
    return m_pAux;
}

void CRTruss::vClearTransferData()
{
    if (m_pAux != nullptr)
        m_pAux->vClearTransfers();
}

// Withdraws the design of this truss and of every truss reached through load transfers. Outside
// callers may pass null for the list; the nested calls hand on the one list they all share.
void CRTruss::vInvalidateDesign(CKapDoc* pDoc, CRTrussAr* pVisited)
{
    if (pDoc == nullptr)
        return;
    // State 1 is set here from any earlier state, not only from 2 or 3. A truss without a design
    // file is skipped, but the walk still goes on to its partners.
    if (bHasDesignFile()) {
        m_nDesignState = 1;
        vWriteDesignKey(kvtrussstate::strText(kvtrussstate::nSectionDim),
                        kvtrussstate::strText(kvtrussstate::nKeyState), "0", pDoc);
    }
    CRTrussAr aVisited;
    CRTrussAr& aSeen = pVisited != nullptr ? *pVisited : aVisited;
    // The truss enters the list before its partners are visited. With A, B and C passing loads in
    // a ring, C then finds A in the list and the walk ends there.
    aSeen.Add(this);
    if (m_pAux == nullptr)
        return;
    // Trusses that pass loads to each other form rings; the visited list
    // keeps the walk from going round them for ever.
    CObArray aPartners;
    m_pAux->vGetTransferPartners(aPartners);
    for (INT_PTR i = 0; i < aPartners.GetSize(); ++i) {
        auto* pPartner = static_cast<CRTruss*>(aPartners[i]);
        if (iFindInArray(aSeen, pPartner) < 0)
            pPartner->vInvalidateDesign(pDoc, &aSeen);
    }
}

// Picks the highest support; among those within 0.1 of the same height the one with the smallest x
// wins. Of (x 500, z 2400) and (x 100, z 2400.05) the second is taken, giving dX 100 and dHeight
// 2400.05. An empty list gives zeros and false.
bool CRTruss::bPickOriginSupport(const CGPointArray& aSupports, double& dX, double& dHeight)
{
    dX = dHeight = 0.0;
    if (aSupports.GetSize() == 0)
        return false;
    CGPoint best(0.0, 0.0, 0.0);
    for (INT_PTR i = 0; i < aSupports.GetSize(); ++i) {
        const CGPoint& p = aSupports[i];
        if (p.z > best.z + 0.1 || (std::fabs(p.z - best.z) <= 0.1 && p.x < best.x))
            best = p;
    }
    dX = best.x;
    dHeight = best.z;
    return true;
}

void CRTruss::bReadDesignOrigin(double& dX, double& dHeight)
{
    // A negative mode means that it has not been read yet. Once read it is kept, so later calls do
    // not open the design file for it again.
    if (m_nOriginMode < 0)
        m_nOriginMode = iGetProfileInt(kvtrussstate::strText(kvtrussstate::nSectionGeo), "Origin", 0,
                                       GetDesignFileName());
    dX = dHeight = 0.0;
    // Blocking takes this way whatever its mode says. Only the height is filled in; dX stays 0.
    if (m_nOriginMode == 1 || bIsBlocking()) {
        dHeight = m_dOriginHeight;
        return;
    }
    if (m_nOriginMode == 2) {
        // The end supports of the truss along its roof-surface stretches;
        // the search keeps them until the geometry changes, and finds them
        // anew after a move or for a member that stands on no stretch.
        CGPointArray aSupports;
        vGetEndSupports(pGetActiveDoc(), aSupports, 0);
        // Without end supports both results stay 0, and the remembered height is cleared with
        // them.
        if (!bPickOriginSupport(aSupports, dX, dHeight))
            m_dOriginHeight = 0.0;
        return;
    }
    if (m_nOriginMode == 3) {
        dX = m_OriginPnt.x;
        dHeight = m_OriginPnt.z;
    }
}

void CRTruss::vSetStoredChamfer(int n)
{
    // The chords read from the design carry the chamfers of the old hand;
    // turning the hand turns them too, so the drawing shows what the new
    // number means without reading the design again.
    const int nOld = m_nStoredChamfer;
    // -1 means no hand is known. Chords read in that condition count as hand 0: going from -1 to 1
    // turns them, going from -1 to 0 does not. A return to -1 or an equal number leaves them as
    // they are.
    if ((nOld != -1 && n != -1 && n != nOld) || (nOld == -1 && n == 1))
        for (INT_PTR i = 0; i < m_aChords.GetSize(); ++i)
            if (auto* pChord = dynamic_cast<CRChord*>(m_aChords[i]))
                pChord->vMirrorChamfers();
    m_nStoredChamfer = n;
}

void CRTruss::vEditStoredChamfer(int n)
{
    // The old number is needed for this test, so it must run before vSetStoredChamfer replaces it.
    // Only a change between two known hands counts as an edit, and not on a truss whose chamfer is
    // transferred.
    if (m_nStoredChamfer != -1 && n != -1 && n != m_nStoredChamfer && !bTransferChamfer())
        vSetChamferEdited();
    vSetStoredChamfer(n);
}

void CRTruss::vApplyEqualChamfers(CRTrussAr& aOfMark, CKapDoc* pDoc)
{
    if (aOfMark.GetSize() == 0)
        return;
    CRTruss* pFirst = aOfMark.pGetTruss(0);
    if (pFirst->bTransferChamfer())
        return;
    const int r = iGetProfileInt("Chamfer", "Equal_No_Zol", -1, pFirst->GetDesignFileName(pDoc));
    // A missing entry reads as -1 and leaves the trusses alone, whereas 0 is a valid count. The
    // first truss answers for the whole mark, for its file as well as for edits by hand.
    if (r < 0 || pFirst->bChamferEdited())
        return;
    const INT_PTR n = aOfMark.GetSize();
    // The last r trusses of the list get 1 and those before them 0, so the order of the list
    // matters. With n = 5 and r = 2, indices 0 to 2 get 0 and indices 3 and 4 get 1.
    for (INT_PTR k = 0; k < n; ++k)
        aOfMark.pGetTruss(k)->vSetStoredChamfer(k >= n - r ? 1 : 0);
}
