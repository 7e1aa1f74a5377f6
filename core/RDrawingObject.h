// What the simple 2D drawing objects (arcs, circles and the like) share:
// how they enter and leave a document, and the pen and snap set-up of
// their drawing.
#pragma once

#include "platform/win32/WinTypes.h"

class CDC;
class CObList;
class CKapDoc;
class CPen;
class CRDrawContext;
class CRObject;
class CRPrintColor;
class JsonObject;
class CRScriptOut;

// As a drawing object of the document (list kind 2).
void vAddDrawingObject(CRObject* pObject, CKapDoc* pDoc);
// Out of its imported group, then out of the document's drawing.
void vRemoveDrawingObject(CRObject* pObject, CKapDoc* pDoc);
// At the end of the given list.
void vInsertDrawingObject(CRObject* pObject, CObList& list);

// What the property panes of line-like objects share: "$VAR_LINE_LINETYPE_ARRAY"
// (the project's line styles numbered from 1, each with its kind and its three
// lengths), and "$VAR_PC_COLOR" (red, green and blue).
void vAddLineTypeArray(JsonObject& properties, CKapDoc* pDoc);
void vAddColorArray(JsonObject& properties, COLORREF cr);
// The colour a pane sent: exactly three numbers, each cut to its low byte.
bool bGetColorArray(JsonObject& properties, COLORREF& cr);

// The script line naming the line type with its three lengths from the
// active project's table (0 outside it) and the thickness's script code.
void vWriteLineTypeScript(CRScriptOut& out, short nLineType, short nThickness);

// One drawing pass of a line-like object: the coloured and the white pen of
// its thickness, its line type, and its registration for snapping and
// picking (with its draw type) through the context.
class CRDrawingObjectPass
{
public:
    // nDefaultColor: the display colour index the object falls back to;
    // bWhiteWhenDragged: the drag outline is drawn in white.
    CRDrawingObjectPass(CRDrawContext* pContext, CRObject* pObject, const CRPrintColor& color, short nThickness,
                        short nLineType, int nMode, short nDefaultColor, short nDrawType, bool bWhiteWhenDragged);
    ~CRDrawingObjectPass();
    CRDrawingObjectPass(const CRDrawingObjectPass&) = delete;
    CRDrawingObjectPass& operator=(const CRDrawingObjectPass&) = delete;

    // Mode 1 first draws the object plainly in white, unregistered and
    // continuous (the callback gets true), then dashed in its colour; the
    // callback draws the outline once.
    template <class F> void vRun(F drawOutline)
    {
        if (m_nMode == 1)
        {
            vBeginSelectedUnderlay();
            drawOutline(true);
            vEndSelectedUnderlay();
        }
        else
            vBeginNormal();
        drawOutline(false);
    }

    COLORREF crGetColor() const { return m_crColor; }
    int nGetPenWidth() const { return m_nPenWidth; }

private:
    void vBeginSelectedUnderlay();
    void vEndSelectedUnderlay();
    void vBeginNormal();

    CRDrawContext* m_pContext;
    int m_nMode;
    short m_nLineType;
    int m_nPenWidth;
    COLORREF m_crColor;
    CPen* m_pOldPen = nullptr;
};
