#include "commands/RBookmark.h"

#include "app/KapDoc.h"
#include "core/GPoint.h"
#include "core/RSelAr.h"
#include "platform/afx/AfxArchive.h"
#include "runtime/TypeSelect.h"
#include "truss/Truss.h"

IMPLEMENT_SERIAL(CRBookmark, CObject, 1)
IMPLEMENT_SERIAL(CRBookmarkAr, CRObAr, 1)

namespace {

enum
{
    IDS_BOOKMARK_NAME = 64187,
};

CString strBookmarkNumbered(int n)
{
    CString strFormat;
    strFormat.LoadString(IDS_BOOKMARK_NAME);
    CString str;
    str.Format(strFormat, n);
    return str;
}

} // namespace

CRBookmark::CRBookmark()
{
    // A bookmark starts without layers until the view gives it the
    // document's table.
    m_layers.vRemoveAll();
}

void CRBookmark::vStoreSelection(const CObArray& aObjects)
{
    const CRuntimeClass* pTruss = RUNTIME_CLASS(CRTruss);
    for (INT_PTR i = 0; i < aObjects.GetSize(); ++i)
        if (CObject* pObject = aObjects.GetAt(i); pObject != nullptr && pObject->IsKindOf(pTruss))
            m_aTrussNumbers.Add((DWORD) static_cast<CRTruss*>(pObject)->m_nUniqueId);
}

void CRBookmark::vRestoreSelection(CKapDoc* pDoc)
{
    if (pDoc == nullptr || pDoc->pGetSelection() == nullptr)
        return;
    for (INT_PTR i = 0; i < m_aTrussNumbers.GetSize(); ++i)
        if (CRTruss* pTruss = pFindTrussByNo(pDoc->pGetAllTrussAr(), (int)m_aTrussNumbers[i]))
            pDoc->pGetSelection()->Add(pTruss);
}

bool CRBookmark::bApplyShowMode(CRShowMode& showMode) const
{
    if (!m_bHasShowMode || m_showMode.bIdentical(showMode))
        return false;
    showMode = m_showMode;
    return true;
}

bool CRBookmark::bApplyLayers(CRLayers& layers, int& nCurrentLayer) const
{
    if (!m_bHasLayers || (m_layers == layers && m_nCurrentLayer == nCurrentLayer))
        return false;
    nCurrentLayer = m_nCurrentLayer;
    layers = m_layers;
    return true;
}

void CRBookmark::vMergeLayers(const CRLayers& docLayers, int nReplacementLayer)
{
    CUIntArray aStored;
    m_layers.vGetLayerIds(aStored);
    m_layers.vGetBackgroundIds(aStored);
    CUIntArray aDocIds;
    docLayers.vGetLayerIds(aDocIds);
    docLayers.vGetBackgroundIds(aDocIds);
    auto bHolds = [](const CUIntArray& a, UINT n) {
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            if (a[i] == n)
                return true;
        return false;
    };
    for (INT_PTR i = 0; i < aStored.GetSize(); ++i)
        if (!bHolds(aDocIds, aStored[i]))
        {
            m_layers.bRemoveLayer((int)aStored[i]);
            if ((int)aStored[i] == m_nCurrentLayer)
                m_nCurrentLayer = nReplacementLayer;
        }
    for (int nKind = 0; nKind < 2; ++nKind)
    {
        CUIntArray aIds;
        if (nKind == 0)
            docLayers.vGetLayerIds(aIds);
        else
            docLayers.vGetBackgroundIds(aIds);
        for (INT_PTR i = 0; i < aIds.GetSize(); ++i)
        {
            const int nId = (int)aIds[i];
            const bool bVisible = bHolds(aStored, aIds[i]) ? m_layers.bIsLayerVisible(nId) : docLayers.bIsLayerVisible(nId);
            m_layers.vSetLayer(nId, docLayers.strGetLayerName(nId), bVisible, nKind == 1);
        }
    }
}

void CRBookmark::Serialize(CArchive& ar)
{
    const int v = nGetArchiveFormat(ar);
    if (ar.IsStoring())
    {
        ar << m_adViewPoint[0] << m_adViewPoint[1] << m_adViewPoint[2];
        ar << m_adShift[0] << m_adShift[1] << m_adShift[2];
        if (v >= 166)
            ar << m_dTilt << m_dTurn;
        if (v >= 231)
            ar << m_strName;
        if (v >= 265)
            ar << (BYTE)(m_bOrthographic ? 1 : 0) << m_dZoom;
        if (v >= 283)
        {
            ar << (DWORD)m_aTrussNumbers.GetSize();
            for (INT_PTR i = 0; i < m_aTrussNumbers.GetSize(); ++i)
                ar << m_aTrussNumbers[i];
        }
        if (v >= 426)
            m_showMode.Serialize(ar);
        if (v >= 433)
        {
            m_layers.Serialize(ar);
            ar << (DWORD)m_nCurrentLayer;
        }
        if (v >= 434)
        {
            SerializeBool(ar, m_bHasShowMode);
            SerializeBool(ar, m_bHasLayers);
        }
        return;
    }
    ar >> m_adViewPoint[0] >> m_adViewPoint[1] >> m_adViewPoint[2];
    ar >> m_adShift[0] >> m_adShift[1] >> m_adShift[2];
    m_dTilt = m_dTurn = 0.0;
    if (v >= 166)
        ar >> m_dTilt >> m_dTurn;
    m_strName.Empty();
    if (v >= 231)
        ar >> m_strName;
    m_bOrthographic = false;
    m_dZoom = 1.0;
    if (v >= 265)
    {
        BYTE b = 0;
        ar >> b >> m_dZoom;
        m_bOrthographic = b != 0;
    }
    m_aTrussNumbers.RemoveAll();
    if (v >= 283)
    {
        DWORD n = 0;
        ar >> n;
        for (DWORD i = 0; i < n; ++i)
        {
            DWORD dw = 0;
            ar >> dw;
            m_aTrussNumbers.Add(dw);
        }
    }
    m_bHasShowMode = v >= 426;
    if (m_bHasShowMode)
        m_showMode.Serialize(ar);
    m_bHasLayers = v >= 433;
    if (m_bHasLayers)
    {
        m_layers.Serialize(ar);
        DWORD dw = 0;
        ar >> dw;
        m_nCurrentLayer = (int)dw;
    }
    if (v >= 434)
    {
        SerializeBool(ar, m_bHasShowMode);
        SerializeBool(ar, m_bHasLayers);
    }
}

int CRBookmarkAr::nFindByName(const CString& strName) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (const CRBookmark* p = pGetBookmark(i); p != nullptr && p->m_strName == strName)
            return (int)i;
    return -1;
}

void CRBookmarkAr::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (DWORD)GetSize();
        for (INT_PTR i = 0; i < GetSize(); ++i)
            pGetBookmark(i)->Serialize(ar);
        return;
    }
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
    DWORD n = 0;
    ar >> n;
    const int v = nGetArchiveFormat(ar);
    for (DWORD i = 0; i < n; ++i)
    {
        auto* pBookmark = new CRBookmark;
        try
        {
            pBookmark->Serialize(ar);
        }
        catch (...)
        {
            delete pBookmark;
            throw;
        }
        if (v <= 230)
            pBookmark->m_strName = strBookmarkNumbered((int)i + 1);
        Add(pBookmark);
    }
}

CString strNewBookmarkName(const CRBookmarkAr& aBookmarks)
{
    for (int n = (int)aBookmarks.GetSize() + 1;; ++n)
    {
        const CString str = strBookmarkNumbered(n);
        if (aBookmarks.nFindByName(str) < 0)
            return str;
    }
}
