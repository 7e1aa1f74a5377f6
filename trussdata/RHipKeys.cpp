// The hip-end rules of a member as its design file's geometry section
// carries them: the hip method's descriptor and measures, the web choice
// of main and hip trusses and the hip-rafter limits every member gets.
#include "truss/Truss.h"

#include "app/KapDoc.h"
#include "designlink/ZolConfigFiles.h"
#include "project/RCommon.h"
#include "roofgen/RPolicy.h"
#include "runtime/Profile.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RRoofSurfaceValues.h"

#include <memory>

namespace
{
// The design program counts one more web definition per ply step of a
// long hip; which step the project's choice becomes depends on the plies.
int nHipLengthCode(CKapDoc* pDoc, const CRTruss& truss)
{
    int v = pDoc->nGetCommonInt(36);
    if (pDoc->nGetCommonInt(62) != 0 && truss.m_nPlies > 1)
    {
        if (v == 3)
            v = 4;
        else if (v == 4)
            v = 6;
    }
    else if (v == 4)
        v = 5;
    return v;
}
} // namespace

bool CRTruss::bIsLastHipTruss(CKapDoc* pDoc)
{
    if (pDoc == nullptr || !m_Type.bIsHipOrHipCorner())
        return false;
    CRTrussAr aSet;
    vCollectHipSet(pDoc, *pDoc->pGetTrussAr(), this, aSet);
    return aSet.GetSize() > 0 && aSet.GetAt(aSet.GetSize() - 1) == this;
}

void CRTruss::vWriteHipKeys(CKapDoc* pDoc, LPCTSTR pszFile)
{
    if (pDoc == nullptr || pDoc->pGetCommon() == nullptr)
        return;
    const CString& strSection = strDesignText(64776);
    const std::unique_ptr<CRPolicy> pPolicy(pCreatePolicy(pDoc, m_nHipPolicy));
    const bool bFlat = m_Type.m_nFamily == 0 && m_Type.m_nVariant == 7;
    if (pPolicy != nullptr && (m_Type.bIsHipOrHipCorner() || bFlat))
    {
        bWriteDesignFormat(strSection, strDesignText(62962), pszFile, "%d", int(pDoc->nGetCommonInt(24)));
        bWriteProfileString(strSection, strDesignText(62963), pPolicy->GetTrussCode(this), pszFile);
        bWriteDesignFormat(strSection, strDesignText(62964), pszFile, "%f", pPolicy->dGetTrussHeight(this));
        bWriteDesignFormat(strSection, "HipMeasPerp", pszFile, "%d", int(pDoc->nGetCommonInt(240)));
        bWriteDesignFormat(strSection, strDesignText(63082), pszFile, "%d", nHipLengthCode(pDoc, *this));
        bWriteProfileString(strSection, "HipLast", bIsLastHipTruss(pDoc) ? "1" : "0", pszFile);
        bWriteDesignFormat(strSection, "HipStage", pszFile, "%d", pPolicy->nGetStepCount(this));
    }
    vWriteHipCentreKey(pDoc, *this, pszFile);
    if (m_Type.bIsMainOrHip())
    {
        const bool bMain = m_Type.m_nFamily == 0 && m_Type.m_nVariant == 0;
        const int nWebAuto = pDoc->nGetCommonInt(bMain ? 57 : 54);
        bWriteDesignFormat(strSection, strDesignText(64235), pszFile, "%d", nWebAuto);
        bWriteProfileString(strSection, strDesignText(63003),
                            GetHipWebTypeText(pDoc->strGetCommonText(1), nGetWebType()), pszFile);
        bWriteDesignFormat(strSection, strDesignText(63004), pszFile, "%f",
                           pDoc->dGetCommonReal(nWebAuto == 0 ? 23 : 33));
    }
    else
    {
        bWriteProfileString(strSection, strDesignText(63003), nullptr, pszFile);
        bWriteProfileString(strSection, strDesignText(63004), nullptr, pszFile);
        bWriteDesignFormat(strSection, strDesignText(64235), pszFile, "%d",
                           int(pDoc->nGetCommonInt(m_Type.bIsHipDiagonalGroup() ? 56 : 57)));
    }
    bWriteDesignFormat(strSection, strDesignText(63016), pszFile, "%f", dGetHipRaftBC());
    if (pPolicy != nullptr)
        bWriteDesignFormat(strSection, strDesignText(63017), pszFile, "%f", pPolicy->dGetRefSpan(this));
    bWriteDesignFormat(strSection, strDesignText(63012), pszFile, "%f", pDoc->dGetCommonReal(24));
    bWriteDesignFormat(strSection, strDesignText(63013), pszFile, "%f", pDoc->dGetCommonReal(25));
    bWriteDesignFormat(strSection, strDesignText(63014), pszFile, "%d", int(pDoc->nGetCommonInt(31)));
    bWriteDesignFormat(strSection, strDesignText(63015), pszFile, "%d", int(pDoc->nGetCommonInt(32)));
    bWriteDesignFormat(strSection, strDesignText(63083), pszFile, "%f", dGetSideSurfaceRise(pDoc->nGetCommonInt(37)));
    bWriteDesignFormat(strSection, strDesignText(61995), pszFile, "%d", int(pDoc->nGetCommonInt(119)));
    if (m_Type.bIsDiagonalHipOrHipboard())
    {
        if (pDoc->nGetCommonInt(214) == 0)
            bWriteProfileString(strSection, "HipRaftFixAng", "0", pszFile);
        else
            bWriteDesignFormat(strSection, "HipRaftFixAng", pszFile, "1,%.2f", dGetSideSurfaceAngle(pDoc));
    }
    else
        bWriteProfileString(strSection, "HipRaftFixAng", "", pszFile);
    bWriteDesignFormat(strSection, "HipRaftLongBC", pszFile, "%d", int(pDoc->nGetCommonInt(230)));
    if (pPolicy != nullptr && (m_Type.bIsHipDiagonalGroup() || m_Type.bIsHipOrHipCorner()))
        bWriteProfileString(strSection, "HipEx", pPolicy->GetExtraCode(this, *pDoc->pGetTrussAr()), pszFile);
}
