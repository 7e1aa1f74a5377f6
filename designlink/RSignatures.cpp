/*
 * Copies signature pictures into the job folder, records who signed a design in which role, and
 * renews the designer's signature when a checksum of the geometry has changed. The "Sign" section
 * of the design project file is the index of the pictures: a key names the copy in the job folder,
 * and its value is the path the copy came from. vUpdateSignedInUser ties the parts together, as a
 * changed checksum leads to bSign, which finds or makes the copies and then fills the document's
 * CRProjectSignatures. strGetProductionSets stands apart and only reads the trusses of a mark.
 */
#include "designlink/RSignatures.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "core/RObAr.h"
#include "designlink/RSignIn.h"
#include "designlink/TrussMarks.h"
#include "dialogs/RPrefSheet.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinFile.h"
#include "printing/DesignProjectFile.h"
#include "printing/PathHelpers.h"
#include "project/RCommon.h"
#include "project/SettingsResolver.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "runtime/Profile.h"
#include "trussdata/RBasicTruss.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cstdint>
#include <vector>

namespace kvsignatures
{
constexpr UINT nIdsSignError = 65178;
constexpr LPCTSTR pszSection = "Sign";
constexpr short nPrinterSection = 1;
constexpr short nKeyHome = 12;
constexpr short nKeySignature = 13;

// Pads to three digits: 7 gives US007, and 1000 simply grows to US1000.
CString strKeyOf(int n)
{
    CString strKey;
    strKey.Format("US%03i", n);
    return strKey;
}

// The key itself is the file name of the copy, so the copy carries no extension of its source.
CString strCopyPath(CKapDoc* pDoc, const CString& strKey) { return strCombinePath(pDoc->strGetJobFolder(), strKey); }

// A missing entry comes back as an empty string, which the callers read as a free key. nBuffer
// must be at least 1, because the last byte is set to the terminator.
CString strEntry(const CString& strFile, const CString& strKey, int nBuffer)
{
    std::vector<char> buffer(size_t(nBuffer), '\0');
    nGetProfileString(pszSection, strKey, "", buffer.data(), nBuffer, strFile);
    buffer.back() = '\0';
    return CString(buffer.data());
}

// The checksum adds in the signed 32-bit arithmetic of its stored form.
struct CChecksum
{
    uint32_t nSum = 0;
    // The cast drops the fraction, so 1200.2 and 1200.9 both add 1200 and a shift within the same
    // whole unit goes unnoticed. Summing unsigned lets an overflow wrap instead of being
    // undefined.
    void vAdd(double dValue) { nSum += uint32_t(int32_t(dValue)); }
    void vAddInt(int nValue) { nSum += uint32_t(nValue); }
    int32_t nValue() const { return int32_t(nSum); }
};

// Picture copies of the signed-in user under their keys; false when a
// picture cannot be copied, with the message shown.
bool bCopyPicture(CKapDoc* pDoc, const CString& strPicture, CString& strKey)
{
    using namespace kvsignatures;
    // A picture that was copied before keeps its key, so signing again with the same file adds no
    // second entry.
    if (bFindSignKey(pDoc, strPicture, strKey))
        return true;
    const CString strFile = strGetDesignProjectFile(pDoc);
    // Takes the lowest free number: with US001 and US003 in use j stops at 2. A key that
    // bFindSignKey has just dropped can be reused here.
    int j = 1;
    while (!strEntry(strFile, strKeyOf(j), 256).IsEmpty())
        ++j;
    strKey = strKeyOf(j);
    // Copying comes before the entry is written, so a failed copy leaves no entry without a file.
    // FALSE lets the copy replace a leftover file of the same name. strKey is already changed at
    // this point, so callers may use it only when the result is true.
    if (strPicture.IsEmpty() || !CopyFile(strPicture, strCopyPath(pDoc, strKey), FALSE)) {
        AfxMessageBox(nIdsSignError, MB_ICONWARNING);
        return false;
    }
    bWriteProfileString(pszSection, strKey, strPicture, strFile);
    // bFindSignKey searches up to MaxCount, so it has to cover the highest key in use. It never
    // shrinks here: filling the gap at 2 while MaxCount is 3 leaves it at 3.
    if (j > iGetProfileInt(pszSection, "MaxCount", 0, strFile)) {
        CString strCount;
        strCount.Format("%i", j);
        bWriteProfileString(pszSection, "MaxCount", strCount, strFile);
    }
    return true;
}
} // namespace kvsignatures

void CRProjectSignatures::vClear(int nRole)
{
    // Only the lowest bit counts, which keeps the index within the two slots whatever number is
    // passed.
    const int r = nRole & 1;
    m_strInitials[r].Empty();
    m_strName[r].Empty();
    m_strInitialsKey[r].Empty();
    m_strSignatureKey[r].Empty();
}

void CRProjectSignatures::Serialize(CArchive& ar, int nFormat, const CKapDoc* pDoc)
{
    // This order is the stored layout, four strings for the designer and then four for the
    // supervisor. Changing it would load existing files into the wrong members.
    CString* apElements[] = {&m_strInitials[0], &m_strName[0], &m_strInitialsKey[0], &m_strSignatureKey[0],
                             &m_strInitials[1], &m_strName[1], &m_strInitialsKey[1], &m_strSignatureKey[1]};
    for (CString* pElement : apElements) {
        if (ar.IsStoring())
            ar << *pElement;
        else
            ar >> *pElement;
    }
    // Below 358 the two texts are not in the stream, and reading them would consume the data that
    // follows. Loading such a file without a document leaves both members as they were.
    if (nFormat >= 358) {
        if (ar.IsStoring())
            ar << m_strHome << m_strSignature;
        else
            ar >> m_strHome >> m_strSignature;
    }
    else if (!ar.IsStoring() && pDoc != nullptr) {
        m_strHome = pDoc->strGetCommonText(19);
        m_strSignature = pDoc->strGetCommonText(18);
    }
}

void vClearSignature(int nRole)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->pGetSignatures()->vClear(nRole);
}

bool bFindSignKey(CKapDoc* pDoc, const CString& strPath, CString& strKey)
{
    using namespace kvsignatures;
    if (pDoc == nullptr)
        return false;
    const CString strFile = strGetDesignProjectFile(pDoc);
    const int nMax = iGetProfileInt(pszSection, "MaxCount", 0, strFile);
    for (int i = 1; i <= nMax; ++i) {
        const CString strCandidate = strKeyOf(i);
        const CString strSource = strEntry(strFile, strCandidate, 512);
        // Paths are compared without regard to case. The test for an empty source keeps an empty
        // strPath from matching a key that has been freed.
        if (strSource.IsEmpty() || strSource.CompareNoCase(strPath) != 0)
            continue;
        if (PathFileExists(strCopyPath(pDoc, strCandidate))) {
            strKey = strCandidate;
            return true;
        }
        // The copy went: the key is free again and a new copy is made.
        bWriteProfileString(pszSection, strCandidate, nullptr, strFile);
        return false;
    }
    return false;
}

bool CRSignSettings::bSign(int nRole, CKapDoc* pDoc)
{
    using namespace kvsignatures;
    // Null stands for the active document.
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    CRProjectSignatures& signatures = *pDoc->pGetSignatures();
    const int r = nRole & 1;
    // With signing switched off both roles are emptied, so an earlier signature does not stay on
    // the project. The result is still false, as nobody has signed.
    if (m_nActive == 0) {
        signatures.vClear(0);
        signatures.vClear(1);
        return false;
    }
    // Without a signed-in user the existing signatures stay untouched.
    CRSignUser* pUser = pGetSignUser();
    if (pUser == nullptr)
        return false;
    CString strKey;
    if (!bCopyPicture(pDoc, pUser->m_strFileName, strKey))
        return false;
    signatures.m_strSignatureKey[r] = strKey;
    if (!bCopyPicture(pDoc, pUser->m_strFileInitials, strKey))
        return false;
    signatures.m_strInitialsKey[r] = strKey;
    signatures.m_strInitials[r] = pUser->m_strInitials;
    signatures.m_strName[r] = pUser->m_strName;
    // A new design needs a new supervision.
    if (r == CRProjectSignatures::ROLE_DESIGNED)
        signatures.vClear(CRProjectSignatures::ROLE_SUPERVISED);
    return true;
}

bool bUpdateDesignChecksum(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return false;
    // Addition ignores order, so the same walls, surfaces, trusses and braces in a different array
    // order give the same checksum.
    kvsignatures::CChecksum sum;
    CRWallAr* pWalls = pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i) {
        const CRWall* pWall = dynamic_cast<const CRWall*>(pWalls->GetAt(i));
        if (pWall == nullptr)
            continue;
        const CGPoint pt1 = pWall->GetEndPnt(1), pt0 = pWall->GetEndPnt(0);
        sum.vAdd(pt1.x + pt1.y);
        sum.vAdd(pt0.x + pt0.y);
        sum.vAdd(pWall->pGetType() != nullptr ? pWall->pGetType()->m_dWidth : 0.0);
    }
    CRRoofPlaneAr* pPlanes = pDoc->pGetRoofPlaneAr();
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i) {
        const CRRoofPlane* pPlane = pPlanes->pGetPlane(i);
        for (int s = 0; pPlane != nullptr && s < pPlane->nGetSurfaceCount(); ++s) {
            CRRoofSurface* pSurface = pPlane->pGetSurface(s);
            if (pSurface == nullptr)
                continue;
            CGPoint pt2, pt1;
            pSurface->bGetBase2Pnt(pt2);
            pSurface->vGetBase1Pnt(pt1);
            sum.vAdd(pt2.x + pt2.y + pt2.z);
            sum.vAdd(pt1.x + pt1.y + pt1.z);
            // The factor carries one decimal through the cast: an angle of 22.5 adds 225, while
            // unscaled it would count as 22.
            sum.vAdd(10.0 * pSurface->dGetAngle());
        }
    }
    CRTrussAr* pTrusses = pDoc->pGetTrussAr();
    for (INT_PTR i = 0; i < pTrusses->GetSize(); ++i) {
        CRTruss* pTruss = pTrusses->pGetTruss(i);
        if (pTruss == nullptr)
            continue;
        // There is room for six points, so vGetPlanOutline must not deliver more.
        CGPoint apOutline[6];
        int nCount = 0;
        pTruss->vGetPlanOutline(apOutline, &nCount);
        for (int k = 0; k < nCount; ++k)
            sum.vAdd(apOutline[k].x + apOutline[k].y);
        // The name counts too, character by character as signed bytes. The explicit cast gives the
        // same sum whether plain char is signed or not: the byte 0xE4 adds -28.
        const CString& strName = pTruss->m_strDesignName;
        for (int k = 0; k < strName.GetLength(); ++k)
            sum.vAddInt(static_cast<signed char>(strName[k]));
    }
    CRObAr* pBraces = pDoc->pGetBraceAr();
    for (INT_PTR i = 0; i < pBraces->GetSize(); ++i) {
        const CRBrace* pBrace = dynamic_cast<const CRBrace*>(pBraces->GetAt(i));
        if (pBrace == nullptr)
            continue;
        CGPoint ptStart, ptEnd;
        pBrace->vGetEndPnts(ptStart, ptEnd);
        sum.vAdd(ptEnd.x + ptEnd.y + ptEnd.z);
        sum.vAdd(ptStart.x + ptStart.y + ptStart.z);
        sum.vAddInt(pBrace->m_nLineType);
    }
    // The new sum replaces the old one at once, so a second call without changes returns false. A
    // caller has to act on the first true, as the change is not reported again.
    const int32_t nOld = pDoc->m_nDesignChecksum;
    pDoc->m_nDesignChecksum = sum.nValue();
    return sum.nValue() != nOld;
}

void vUpdateSignedInUser(CKapDoc* pDoc)
{
    using namespace kvsignatures;
    CRSignSettings* pSettings = pGetSignSettings();
    // The checksum test must stay last. It stores the new sum, and running it without settings
    // would use up the change with nobody signed.
    if (pDoc == nullptr || pSettings == nullptr || !bUpdateDesignChecksum(pDoc))
        return;
    // The result is not needed: the two texts below are refreshed even when signing is off or
    // fails.
    pSettings->bSign(CRProjectSignatures::ROLE_DESIGNED, pDoc);
    CRProjectSignatures& signatures = *pDoc->pGetSignatures();
    signatures.m_strHome = strGetSetting(nPrinterSection, nKeyHome);
    signatures.m_strSignature = strGetSetting(nPrinterSection, nKeySignature);
}

CString strGetProductionSets(CKapDoc* pDoc, const CString& strMark)
{
    if (pDoc == nullptr)
        return CString();
    CObArray aAll, aOfMark;
    aAll.Append(*pDoc->pGetAllTrussAr());
    vGetTrussesByMark(aAll, strMark, aOfMark);
    const int nSets = pDoc->pGetCommon()->nGetInt(255);
    CArray<int, int> anSets;
    auto vAddOnce = [&anSets](int nSet) {
        for (INT_PTR k = 0; k < anSets.GetSize(); ++k)
            if (anSets[k] == nSet)
                return;
        anSets.Add(nSet);
    };
    for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i) {
        CRTruss* pTruss = dynamic_cast<CRTruss*>(aOfMark[i]);
        if (pTruss == nullptr)
            continue;
        // A CRBasicTruss can belong to several sets, one for each positive quantity, while another
        // truss carries a single number. Quantities 2, 0 and 1 in sets 1 to 3 contribute 1 and 3.
        if (auto* pBasic = dynamic_cast<CRBasicTruss*>(pTruss)) {
            for (int nSet = 1; nSet <= nSets; ++nSet)
                if (pBasic->nGetSetQuantity(nSet) > 0)
                    vAddOnce(nSet);
        }
        else
            vAddOnce(pTruss->m_nProductionSet);
    }
    // Sorted as numbers before they become text, since as text 10 would come before 9.
    vSortIntArray(anSets);
    CStringArray aTexts;
    for (INT_PTR k = 0; k < anSets.GetSize(); ++k) {
        CString strSet;
        strSet.Format("%i", anSets[k]);
        aTexts.Add(strSet);
    }
    return strJoinStrings(aTexts, ", ");
}
