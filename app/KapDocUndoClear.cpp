/*
 * Clears the document's undo manager, or does nothing while none exists.
 */
#include "app/KapDoc.h"

#include "app/RUndoManager.h"

void CKapDoc::vClearUndo()
{
    if (m_pUndoManager != nullptr)
        m_pUndoManager->vClear();
}
