#include "walls/RWallType.h"

#include "app/KapDoc.h"
#include "dialogs/DontShowAgainMsg.h"
#include "platform/afx/AfxArchive.h"

#include <cmath>

IMPLEMENT_SERIAL(CRWallType, CObject, 1)

namespace {

const UINT nWallDefaultTextureString = 64292;
const UINT nWallTimberFrameNoteString = 33393;
const int nWallTimberFrameNoteFlag = 1;

const short nWallLayersFormat = 152;
const short nWallSupportFormat = 153;
const short nWallTextureFormat = 164;
const short nWallTextureFactorFormat = 165;
const short nWallColorFormat = 417;
const short nWallConstructionFormat = 564;
const short nWallPlateFormat = 568;
const short nWallOldKindFormat = 151;

bool bWallNear(double a, double b) { return std::fabs(a - b) <= 0.1; }

} // namespace

CRWallType::CRWallType() = default;

CRWallType::CRWallType(const CString& strName, double dWidth, double a, double b, int nKind)
    : m_strName(strName), m_dWidth(dWidth), m_nKind(nKind)
{
    m_arLayers.Add(b);
    m_arLayers.Add(a);
}

CRWallType::~CRWallType() = default;

void CRWallType::vAssign(const CRWallType& other)
{
    m_dWidth = other.m_dWidth;
    m_strName = other.m_strName;
    m_bSupport = other.m_bSupport;
    m_nKind = other.m_nKind;
    m_arLayers.RemoveAll();
    for (INT_PTR i = 0; i < other.m_arLayers.GetSize(); ++i)
        m_arLayers.Add(other.m_arLayers[i]);
    vSetTexture(other.m_strTexture);
    m_nTextureFactor = other.m_nTextureFactor;
    m_PrintColor = other.m_PrintColor;
    m_nConstruction = other.m_nConstruction;
    m_nCavityConstruction = other.m_nCavityConstruction;
    m_bMasonryAbove = other.m_bMasonryAbove;
    m_bCavityMasonryAbove = other.m_bCavityMasonryAbove;
    m_dWallPlateDepth = other.m_dWallPlateDepth;
}

CRWallType* CRWallType::pClone(const CRWallType* pOther)
{
    CRWallType* pType = new CRWallType;
    pType->vAssign(*pOther);
    pType->m_PrintColor = pOther->m_PrintColor;
    return pType;
}

CRWallType* CRWallType::pDuplicate(const CRWallType* pOther) { return pClone(pOther); }

void CRWallType::vCopyFrom(CRWallType* pTarget, const CRWallType* pSource) { pTarget->vAssign(*pSource); }

bool CRWallType::bIsIdentical(const CRWallType& other) const
{
    if (m_strName != other.m_strName || !bWallNear(m_dWidth, other.m_dWidth) || m_bSupport != other.m_bSupport ||
        m_strTexture != other.m_strTexture || m_nTextureFactor != other.m_nTextureFactor ||
        m_nKind != other.m_nKind || m_arLayers.GetSize() != other.m_arLayers.GetSize())
        return false;
    for (INT_PTR i = 0; i < m_arLayers.GetSize(); ++i)
        if (!bWallNear(m_arLayers[i], other.m_arLayers[i]))
            return false;
    return m_PrintColor.bEquals(other.m_PrintColor) && !bConstructionDiffers(other) &&
           bWallNear(m_dWallPlateDepth, other.m_dWallPlateDepth);
}

bool CRWallType::bConstructionDiffers(const CRWallType& other) const
{
    return m_nConstruction != other.m_nConstruction || m_nCavityConstruction != other.m_nCavityConstruction ||
           m_bMasonryAbove != other.m_bMasonryAbove || m_bCavityMasonryAbove != other.m_bCavityMasonryAbove;
}

bool CRWallType::bTrussRelevantChange(const CRWallType* pType, const CRWallType* pOther)
{
    return pType->bConstructionDiffers(*pOther);
}

bool CRWallType::bStartWallUpdate(const CRWallType* pType) { return pType->bShowTimberFrameNote(); }

bool CRWallType::bShowTimberFrameNote() const
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr ||
        (m_nConstruction != CONSTRUCTION_TIMBER_FRAME && m_nCavityConstruction != CONSTRUCTION_TIMBER_FRAME))
        return false;
    CString strNote;
    strNote.LoadString(nWallTimberFrameNoteString);
    CDontShowAgainMsg msg(pDoc, nWallTimberFrameNoteFlag, strNote);
    msg.nDoModal();
    return true;
}

void CRWallType::vSetGeometry(double dWidth, const CArray<double, double>& arLayers, int nKind)
{
    m_dWidth = dWidth;
    m_nKind = nKind;
    m_arLayers.RemoveAll();
    for (INT_PTR i = 0; i < arLayers.GetSize(); ++i)
        m_arLayers.Add(arLayers[i]);
}

void CRWallType::vSetTexture(const CString& strTexture)
{
    CString strDefault;
    strDefault.LoadString(nWallDefaultTextureString);
    m_strTexture = strTexture.CompareNoCase(strDefault) == 0 ? CString() : strTexture;
}

void CRWallType::vNormalize()
{
    if (m_nKind != KIND_FIREWALL || m_arLayers.GetSize() != 4)
        return;
    if (m_bSupport)
        m_arLayers[1] = m_arLayers[1] + m_arLayers[2] + m_arLayers[3];
    m_arLayers.RemoveAt(2, 2);
    m_bSupport = false;
}

void CRWallType::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    const short nFormat = pDoc != nullptr ? pDoc->m_nFormatVersion : 0;
    if (ar.IsStoring())
    {
        ar << m_strName << m_dWidth << (short)m_nKind << (int)m_arLayers.GetSize();
        for (INT_PTR i = 0; i < m_arLayers.GetSize(); ++i)
            ar << m_arLayers[i];
        ar << (short)(m_bSupport ? 1 : 0) << m_strTexture << (int)m_nTextureFactor;
        if (nFormat >= nWallConstructionFormat)
            ar << m_nConstruction << m_nCavityConstruction << (BYTE)(m_bMasonryAbove ? 1 : 0)
               << (BYTE)(m_bCavityMasonryAbove ? 1 : 0);
        if (nFormat >= nWallPlateFormat)
            ar << m_dWallPlateDepth;
        if (nFormat >= nWallColorFormat)
            m_PrintColor.Serialize(ar);
        return;
    }

    ar >> m_strName >> m_dWidth;
    m_arLayers.RemoveAll();
    if (nFormat >= nWallLayersFormat)
    {
        short nKind = 0;
        int nValues = 0;
        ar >> nKind >> nValues;
        m_nKind = nKind;
        for (int i = 0; i < nValues; ++i)
        {
            double d = 0.0;
            ar >> d;
            m_arLayers.Add(d);
        }
        if (nFormat >= nWallSupportFormat)
        {
            short nSupport = 0;
            ar >> nSupport;
            m_bSupport = nSupport > 0;
        }
        if (nFormat >= nWallTextureFormat)
        {
            CString strTexture;
            ar >> strTexture;
            vSetTexture(strTexture);
        }
        if (nFormat >= nWallTextureFactorFormat)
        {
            int nFactor = 0;
            ar >> nFactor;
            m_nTextureFactor = nFactor;
        }
        if (nFormat >= nWallConstructionFormat)
        {
            BYTE byMasonry = 0, byCavityMasonry = 0;
            ar >> m_nConstruction >> m_nCavityConstruction >> byMasonry >> byCavityMasonry;
            m_bMasonryAbove = byMasonry != 0;
            m_bCavityMasonryAbove = byCavityMasonry != 0;
        }
        if (nFormat >= nWallPlateFormat)
            ar >> m_dWallPlateDepth;
    }
    else
    {
        double a = 0.0, b = 0.0;
        ar >> a >> b;
        if (nFormat >= nWallOldKindFormat)
        {
            short nKind = 0;
            ar >> nKind;
            m_nKind = nKind;
        }
        m_arLayers.Add(b);
        m_arLayers.Add(a);
    }
    vNormalize();
    if (nFormat >= nWallColorFormat)
        m_PrintColor.Serialize(ar);
}

CRWallType* CRWallTypeAr::pFind(const CString& strName) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (CRWallType* pType = GetAt(i); pType != nullptr && pType->m_strName == strName)
            return pType;
    return nullptr;
}
