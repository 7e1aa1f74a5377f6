// The project written as a design script: the document decides which
// objects are written and in which order, every object writes its own
// lines. The reader depends on the order (wall types before walls, walls
// before roofs and trusses).
#include "app/KapDoc.h"

#include "drawing/RText.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinFile.h"
#include "platform/afx/ui/AfxCursor.h"
#include "roof/RRoofPlane.h"
#include "script/RScriptOut.h"
#include "truss/TrussAr.h"
#include "trussdata/RDimensions.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"

namespace kvdocscriptexport
{
void vWriteAll(CObArray* pObjects, CRScriptOut& out)
{
    if (pObjects == nullptr)
        return;
    for (INT_PTR i = 0; i < pObjects->GetSize(); ++i)
        if (auto* pObject = dynamic_cast<CRObject*>(pObjects->GetAt(i)))
            pObject->vWriteScript(out);
}
} // namespace kvdocscriptexport

void CKapDoc::vGetDrawingObjects(CObArray& aObjects)
{
    aObjects.RemoveAll();
    for (int nList = 0; nList < 2; ++nList)
    {
        CRDrawingObList* pList = pGetDrawingList(nList);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            aObjects.Add(pList->GetNext(pos));
    }
}

void CKapDoc::vExportDesignScript(const CString& strPath)
{
    using namespace kvdocscriptexport;
    CWaitCursor wait;
    CRScriptOut out;
    if (CRDimensions* pDimensions = pGetDimensions())
        out.vSetTopChordDepth(pDimensions->nGetDim(0));
    vWriteAll(pGetWallTypeAr(), out);
    vWriteAll(pGetWallAr(), out);
    if (CRRoofPlaneAr* pPlanes = pGetRoofPlaneAr())
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
            pPlanes->pGetPlane(i)->vWriteDesignScript(out);
    CRTextScriptWriter textWriter {out, CString()};
    CObArray* pTexts = pGetTextAr();
    for (INT_PTR i = 0; i < pTexts->GetSize(); ++i)
        if (auto* pText = dynamic_cast<CRText*>(pTexts->GetAt(i)))
            pText->vWriteScriptLine(textWriter);
    vWriteAll(pGetRichTextAr(), out);
    vWriteAll(pGetTrussAr(), out);
    // The list-only trusses as the parameter blocks that make them, so that
    // the quantities of the lists come back with the plan.
    vWriteAll(pGetBasicTrussAr(), out);
    CObArray aDrawing;
    vGetDrawingObjects(aDrawing);
    vWriteAll(&aDrawing, out);
    // Written whole beside an older script and then put in its place: a
    // folder that may not be written or a full disk leaves the old script
    // as it was, and the caller learns which file and why.
    const CString strText = out.strGetText();
    if (!KvWriteWholeFile(strPath, (LPCTSTR)strText, size_t(strText.GetLength())))
    {
        const LONG lError = LONG(GetLastError());
        AfxThrowFileException(CFileException::OsErrorToException(lError), lError, strPath);
    }
}
