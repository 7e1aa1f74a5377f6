// The plain text of a drawing: one or more lines in one font at one
// insertion point, with a height, an angle, alignments, a weight, underline
// and italic flags and a print colour. Nothing refers to a text, so it is a
// plain object rather than a measured one.
#pragma once

#include "core/RObject.h"
#include "platform/afx/AfxString.h"
#include "printing/RPrintColor.h"

#include <memory>

class CObList;
class CRScriptOut;
class CRText;
template <class T, class A> class CArray;
using CRTextPtrAr = CArray<CRText*, CRText*>;

// What the design-script export carries from one text to the next: the font
// it last named, so that a "Font" line is written only when it changes.
struct CRTextScriptWriter
{
    CRScriptOut& out;
    CString strLastFont;
};

class CRText : public CRObject
{
    DECLARE_SERIAL(CRText)
public:
    // Alignments in the values of the text-alignment flags of the device.
    enum { ALIGN_LEFT = 0, ALIGN_RIGHT = 2, ALIGN_CENTRE = 6 };
    enum { VALIGN_TOP = 0, VALIGN_BOTTOM = 8, VALIGN_BASELINE = 24 };
    // The properties bSameValue compares.
    enum {
        SAME_HEIGHT = 0, SAME_TEXT = 1, SAME_ANGLE = 2, SAME_WEIGHT = 3, SAME_UNDERLINE = 4, SAME_HORZ_ALIGN = 5,
        SAME_ITALIC = 6, SAME_FONT = 7, SAME_VERT_ALIGN = 8, SAME_PAPER_HEIGHT = 9
    };
    // True when fewer than two texts are given or all agree on the property;
    // heights agree within 0.01.
    static bool bSameValue(int nCode, const CRTextPtrAr& aTexts);

    CRText();
    // Anchored at a device point; what a rich text anchored to the screen
    // becomes as a plain text.
    CRText(int x, int y);

    void Serialize(CArchive& ar) override;
    void vRemove(CKapDoc* pDoc) override;
    void vAdd(CKapDoc* pDoc) override;
    void vInsert(CObList& list);
    void vMove(double dx, double dy) override;
    void vUpdateExtents(CRExtent& extent) override;
    void vRotate(const CGPoint& ptCentre, double dAngle) override;
    void vMirror(const CGPoint& ptAxis, double dAxisAngle) override;
    CRObject* pDuplicate(CKapDoc& doc, CRObAr& aOld, CRObAr& aNew) override;
    void vTransform(const CRScaling& scaling) override;
    void vDraw(CDC* pDC, CRDrawContext* pContext, int nMode, int nPass) override;
    int bIsEditablePnt(int nFirst, int /*nSecond*/) override { return nFirst == 0; }
    int bEditProperties(CRSelAr* pSelection) override;
    CGMoveObject* pNewMoveObject(const CGPoint& ptGrab) override;
    CRPrintColor* pGetColor() override { return &PrintColor; }
    CRPrintColor* pGetColor2() override { return &PrintColor; }
    void vMoveBy(const CGPoint& vMove) override { Pnt += vMove; }
    void vSetCentrePnt(const CGPoint& p) override { Pnt = p; }
    void GetCentrePnt(CGPoint& ptResult) override { ptResult = Pnt; }
    double dGetAngle() override { return dAngle; }

    void vWriteScriptLine(CRTextScriptWriter& writer) const;
    // The text box of the given world size, as the drawing pass collects
    // the texts too small to draw; never returns.
    [[noreturn]] void vRaiseExtent(double dWidth, double dBoxHeight) const;

    CString strText;
    CGPoint Pnt;
    POINT ptDevice = {0, 0};
    double dHeight = 3.0;
    double dAngle = 0.0;
    int bDeviceAnchored = 0;
    int nHorzAlign = ALIGN_LEFT;
    int nVertAlign = VALIGN_TOP;
    int bPaperHeight = 1;
    int nWeight = 0;
    int bUnderline = 0;
    int bItalic = 0;
    CString strFont = "Arial";
    CRPrintColor PrintColor;

private:
    // What the text measured when last drawn, kept until its text, its font
    // or the device's scale changes: a plan draws thousands of texts, and
    // measuring costs more than drawing them.
    struct SMeasured;
    mutable std::shared_ptr<SMeasured> m_pMeasured;
    SMeasured& measured() const;
    // How far the box starts behind the insertion point for the alignment.
    double dAlignOffset(double dWidth) const;
    // The first corner of the text box of that size.
    CGPoint ptBoxCorner(double dWidth, double dBoxHeight) const;
};
