/*
 * Tells a plain number from other typed text, and passes redraws and the undo switch to the active
 * document, if any.
 */
#include "roofgen/RRoofInputText.h"

#include "app/KapDoc.h"

#include <cstdlib>

bool bIsPlainNumberEntry(const CString& strText)
{
    CString str = strText;
    str.Trim();
    if (str.IsEmpty())
        return false;
    char* pEnd = nullptr;
    // For "10 20" strtod stops at the space, so the entry is refused.
    std::strtod(str.GetString(), &pEnd);
    return pEnd != nullptr && *pEnd == '\0';
}

void vRedrawActiveDoc()
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->UpdateAllViews(nullptr);
}

void vSetActiveUndo(bool bOn)
{
    if (CKapDoc* pDoc = pGetActiveDoc())
        pDoc->m_bUndoEnabled = bOn ? 1 : 0;
}
