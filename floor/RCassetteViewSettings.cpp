/*
 * Passes the ancillaries record through the archive, and transfers nothing below format 528 or
 * without a document.
 */
#include "floor/RCassetteViewSettings.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"

void CRCassetteViewSettings::Serialize(CArchive& ar)
{
    CKapDoc* pDoc = DYNAMIC_DOWNCAST(CKapDoc, ar.m_pDocument);
    if (pDoc == nullptr || pDoc->m_nFormatVersion < 528)
        return;
    m_Ancillaries.Serialize(ar);
}
