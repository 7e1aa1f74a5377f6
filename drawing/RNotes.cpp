#include "drawing/RNotes.h"

#include "platform/afx/AfxArchive.h"

template <>
void AFXAPI SerializeElements<CRNotes>(CArchive& ar, CRNotes* pNotes, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        if (ar.IsStoring())
            ar << pNotes[i].m_strTitle << pNotes[i].m_strText;
        else
            ar >> pNotes[i].m_strTitle >> pNotes[i].m_strText;
    }
}

void CRNotesAr::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<int>(GetSize());
        SerializeElements<CRNotes>(ar, GetData(), GetSize());
        return;
    }
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; ++i)
    {
        CRNotes note;
        SerializeElements<CRNotes>(ar, &note, 1);
        Add(note);
    }
}
