// The project's notes: titled texts printed in the notes area of a drawing
// sheet, in the order they were added.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"

class CArchive;

struct CRNotes
{
    CString m_strTitle;
    CString m_strText;
};

// Title, then text, in the archive's text form.
template <>
void AFXAPI SerializeElements<CRNotes>(CArchive& ar, CRNotes* pNotes, INT_PTR nCount);

class CRNotesAr : public CArray<CRNotes, const CRNotes&>
{
public:
    CRNotesAr() = default;
    // The stored list: a 32-bit count, then title and text of each note.
    // Reading appends to the notes already there.
    void Serialize(CArchive& ar) override;
};

// The notes as one text for the notes area of a printed sheet: the font
// line, the heading when the project shows one, then each note, numbered
// and indented when the project numbers them, with a blank line after each.
CString strNotesExport(const CRNotesAr& arNotes);
