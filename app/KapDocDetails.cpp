// The details of the printed page that the print preview places, and the
// document's own detail.
#include "app/KapDoc.h"
#include "app/RProjectData.h"

#include "platform/afx/ui/AfxGeom.h"
#include "views/RDetail.h"

// Needs m_pProjectData to be set; the detail itself may be null, which vApplyLayerChoice tests
// for.
CRDocAsDetail* CKapDoc::pGetDocAsDetail() const { return m_pProjectData->m_pDocAsDetail; }

// The list takes the detail over: vDeleteDetails deletes it, so it must come from new and have no
// other owner.
void CKapDoc::vAddDetail(CRDetail* pDetail)
{
    if (pDetail != nullptr)
        m_aDetails.Add(pDetail);
}

void CKapDoc::vDeleteDetails()
{
    for (INT_PTR i = 0; i < m_aDetails.GetSize(); ++i)
        delete m_aDetails[i];
    // Emptied at once, so that no entry is left pointing at a deleted detail.
    m_aDetails.RemoveAll();
}

void CKapDoc::vDrawDetails(CDC* pDC, CRDrawContext* pContext, int /*nOutput*/)
{
    for (INT_PTR i = 0; i < m_aDetails.GetSize(); ++i)
        if (auto* pDetail = dynamic_cast<CRDetail*>(m_aDetails[i]))
            pDetail->vDraw(pDC, nullptr, pContext);
}

CRDetail* CKapDoc::pFindDetailAt(POINT pt)
{
    // Where details overlap, the first in the list is returned.
    for (INT_PTR i = 0; i < m_aDetails.GetSize(); ++i)
    {
        auto* pDetail = dynamic_cast<CRDetail*>(m_aDetails[i]);
        if (pDetail == nullptr)
            continue;
        CRect rc(pDetail->rcGetFrame());
        // PtInRect finds nothing in a rectangle whose edges are swapped, so the frame is put in
        // order first.
        rc.NormalizeRect();
        if (rc.PtInRect(pt))
            return pDetail;
    }
    return nullptr;
}

// Placed details, the document's own detail and the bookmarks all merge from the same m_layers,
// which keeps their layers in step.
void CKapDoc::vApplyLayerChoice(int nReplaceLayer)
{
    for (INT_PTR i = 0; i < m_aDetails.GetSize(); ++i)
        if (auto* pDetail = dynamic_cast<CRDetail*>(m_aDetails[i]))
            pDetail->vMergeLayers(m_layers, nReplaceLayer);
    if (CRDocAsDetail* pDocDetail = pGetDocAsDetail())
        pDocDetail->vMergeLayers(m_layers, nReplaceLayer);
    for (INT_PTR i = 0; i < m_aBookmarks.GetSize(); ++i)
        if (CRBookmark* pBookmark = m_aBookmarks.pGetBookmark(i))
            pBookmark->vMergeLayers(m_layers, nReplaceLayer);
}
