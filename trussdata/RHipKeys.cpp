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
    // The keys are made from the truss and the project in memory (the web
    // types from the hip definition files, which are other files); the hip
    // centre's key writes the file itself, after the keys before it.
    CProfileSectionWrites writes(pszFile);
    const bool bFlat = m_Type.m_nFamily == 0 && m_Type.m_nVariant == 7;
    if (pPolicy != nullptr && (m_Type.bIsHipOrHipCorner() || bFlat))
    {
        vAddDesignFormat(writes, strSection, strDesignText(62962), "%d", int(pDoc->nGetCommonInt(24)));
        writes.vAdd(strSection, strDesignText(62963), pPolicy->GetTrussCode(this));
        vAddDesignFormat(writes, strSection, strDesignText(62964), "%f", pPolicy->dGetTrussHeight(this));
        vAddDesignFormat(writes, strSection, "HipMeasPerp", "%d", int(pDoc->nGetCommonInt(240)));
        vAddDesignFormat(writes, strSection, strDesignText(63082), "%d", nHipLengthCode(pDoc, *this));
        writes.vAdd(strSection, "HipLast", bIsLastHipTruss(pDoc) ? "1" : "0");
        vAddDesignFormat(writes, strSection, "HipStage", "%d", pPolicy->nGetStepCount(this));
    }
    writes.bWrite();
    vWriteHipCentreKey(pDoc, *this, pszFile);
    if (m_Type.bIsMainOrHip())
    {
        const bool bMain = m_Type.m_nFamily == 0 && m_Type.m_nVariant == 0;
        const int nWebAuto = pDoc->nGetCommonInt(bMain ? 57 : 54);
        vAddDesignFormat(writes, strSection, strDesignText(64235), "%d", nWebAuto);
        writes.vAdd(strSection, strDesignText(63003), GetHipWebTypeText(pDoc->strGetCommonText(1), nGetWebType()));
        vAddDesignFormat(writes, strSection, strDesignText(63004), "%f", pDoc->dGetCommonReal(nWebAuto == 0 ? 23 : 33));
    }
    else
    {
        writes.vAdd(strSection, strDesignText(63003), nullptr);
        writes.vAdd(strSection, strDesignText(63004), nullptr);
        vAddDesignFormat(writes, strSection, strDesignText(64235), "%d",
                         int(pDoc->nGetCommonInt(m_Type.bIsHipDiagonalGroup() ? 56 : 57)));
    }
    vAddDesignFormat(writes, strSection, strDesignText(63016), "%f", dGetHipRaftBC());
    if (pPolicy != nullptr)
        vAddDesignFormat(writes, strSection, strDesignText(63017), "%f", pPolicy->dGetRefSpan(this));
    vAddDesignFormat(writes, strSection, strDesignText(63012), "%f", pDoc->dGetCommonReal(24));
    vAddDesignFormat(writes, strSection, strDesignText(63013), "%f", pDoc->dGetCommonReal(25));
    vAddDesignFormat(writes, strSection, strDesignText(63014), "%d", int(pDoc->nGetCommonInt(31)));
    vAddDesignFormat(writes, strSection, strDesignText(63015), "%d", int(pDoc->nGetCommonInt(32)));
    vAddDesignFormat(writes, strSection, strDesignText(63083), "%f", dGetSideSurfaceRise(pDoc->nGetCommonInt(37)));
    vAddDesignFormat(writes, strSection, strDesignText(61995), "%d", int(pDoc->nGetCommonInt(119)));
    if (m_Type.bIsDiagonalHipOrHipboard())
    {
        if (pDoc->nGetCommonInt(214) == 0)
            writes.vAdd(strSection, "HipRaftFixAng", "0");
        else
            vAddDesignFormat(writes, strSection, "HipRaftFixAng", "1,%.2f", dGetSideSurfaceAngle(pDoc));
    }
    else
        writes.vAdd(strSection, "HipRaftFixAng", "");
    vAddDesignFormat(writes, strSection, "HipRaftLongBC", "%d", int(pDoc->nGetCommonInt(230)));
    if (pPolicy != nullptr && (m_Type.bIsHipDiagonalGroup() || m_Type.bIsHipOrHipCorner()))
        writes.vAdd(strSection, "HipEx", pPolicy->GetExtraCode(this, *pDoc->pGetTrussAr()));
}
