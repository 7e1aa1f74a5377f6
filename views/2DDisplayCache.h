// The plan view's 2D display cache: what a drawing pass sends to the device,
// kept as elements in world coordinates so that later paints replay it at
// any zoom or scroll offset instead of asking every object to draw again.
// A replay goes through GDI into a drawing context, or, when the view shows
// its 2D scene through OpenGL, through display lists compiled from the same
// elements.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxDCGdi.h"

#include <memory>
#include <vector>

class CBrelDraw2D;
class CFont;
class CImageObject;
class CKapView;
class CRDrawContext;
class CRModelViewPort;

class C2DCachedElement
{
public:
    // What the passes of a replay through the scene ask of an element, once
    // per element of a plan of many thousands: what it puts on the sheet,
    // whether the texts' pass plays it, where a viewport's section starts
    // and ends, which elements a detail section keeps to one list, and the
    // plain line segments the scene's lists take in runs.
    enum ERoles
    {
        ROLE_GEOMETRY = 1,
        ROLE_TEXT_PASS = 2,
        ROLE_VIEWPORT_BEGIN = 4,
        ROLE_VIEWPORT_END = 8,
        ROLE_POLYGON = 16,
        ROLE_LOD_START = 32,
        ROLE_LOD_END = 64,
        ROLE_LINE_SEGMENT = 128,
        ROLE_TEXTURE = 256
    };

    virtual ~C2DCachedElement() = default;
    virtual void vPlayGDI(CRDrawContext* pContext);
    virtual void vPlayGL();
    virtual void vOffset(double dx, double dy);
    virtual void vTransform(const CGPoint& ptCentre, double dAngle);
    virtual int nRoles() const { return 0; }
};

class C2DCachedLine : public C2DCachedElement
{
public:
    C2DCachedLine(const CGPoint& a, const CGPoint& b) : m_aPnts{a, b} {}
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_GEOMETRY | ROLE_LINE_SEGMENT; }
    void vPlayGL() override;
    void vOffset(double dx, double dy) override;
    void vTransform(const CGPoint& ptCentre, double dAngle) override;

    CGPoint m_aPnts[2];
};

// A line that stands in for a text too small to read.
class C2DCachedTextLine : public C2DCachedLine
{
public:
    C2DCachedTextLine(const CGPoint& a, const CGPoint& b, double dTextHeight)
        : C2DCachedLine(a, b), m_dTextHeight(dTextHeight)
    {
    }
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_GEOMETRY | ROLE_TEXT_PASS; }
    void vPlayGL() override {}

    double m_dTextHeight;
};

class C2DCachedPolygon : public C2DCachedElement
{
public:
    C2DCachedPolygon(const CGPoint* pPnts, int nCount, BYTE bOutline, const LOGPEN& pen, const LOGBRUSH& brush,
                     BYTE bClosed);
    ~C2DCachedPolygon() override;
    C2DCachedPolygon(const C2DCachedPolygon&) = delete;
    C2DCachedPolygon& operator=(const C2DCachedPolygon&) = delete;
    void vPlayGDI(CRDrawContext* pContext) override;
    // A label's ground plays with the texts too: through the OpenGL scene the
    // texts and viewport contents come over the scene, and the ground has to
    // lie over the contents under its label.
    int nRoles() const override { return ROLE_GEOMETRY | ROLE_POLYGON | (m_bTextGround ? ROLE_TEXT_PASS : 0); }
    void vPlayGL() override;
    void vOffset(double dx, double dy) override;
    void vTransform(const CGPoint& ptCentre, double dAngle) override;

    // The white ground cleared under a label: drawn in its own brush and
    // without an outline, whatever the replay has selected.
    BYTE m_bTextGround = 0;
    int m_nCount;
    CGPoint* m_pPnts;
    BYTE m_bOutline;
    LOGPEN m_pen;
    LOGBRUSH m_brush;
    BYTE m_bClosed;
};

class C2DCachedCircle : public C2DCachedElement
{
public:
    C2DCachedCircle(const CGPoint& a, const CGPoint& b) : m_aPnts{a, b} {}
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_GEOMETRY; }
    void vOffset(double dx, double dy) override;
    void vTransform(const CGPoint& ptCentre, double dAngle) override;

    // Two corners of the circle's square.
    CGPoint m_aPnts[2];
};

class C2DCachedArc : public C2DCachedElement
{
public:
    C2DCachedArc(const CGPoint& a, const CGPoint& b, const CGPoint& ptStart, const CGPoint& ptEnd)
        : m_aPnts{a, b, ptStart, ptEnd}
    {
    }
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_GEOMETRY; }
    void vOffset(double dx, double dy) override;
    void vTransform(const CGPoint& ptCentre, double dAngle) override;

    // The square's corners, then the start and the end point.
    CGPoint m_aPnts[4];
};

class C2DCachedHelpLine : public C2DCachedElement
{
public:
    C2DCachedHelpLine(const CGPoint& pt, double dAngle, int nType) : m_pt(pt), m_dAngle(dAngle), m_nType(nType) {}
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_GEOMETRY; }
    void vPlayGL() override;
    void vOffset(double dx, double dy) override;
    void vTransform(const CGPoint& ptCentre, double dAngle) override;

    CGPoint m_pt;
    double m_dAngle;
    // 1 and 3 are dashed.
    int m_nType;
};

class C2DCachedImage : public C2DCachedElement
{
public:
    C2DCachedImage(CImageObject* pImage, const CGPoint& ptOrigin, const CGPoint& ptSize)
        : m_pImage(pImage), m_ptOrigin(ptOrigin), m_ptSize(ptSize)
    {
    }
    ~C2DCachedImage() override;
    C2DCachedImage(const C2DCachedImage&) = delete;
    C2DCachedImage& operator=(const C2DCachedImage&) = delete;
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_GEOMETRY | ROLE_TEXTURE; }
    void vPlayGL() override;
    // The picture as a texture of the current OpenGL context, once.
    void vMakeTexture();

    // Not owned.
    CImageObject* m_pImage;
    CGPoint m_ptOrigin;
    // Width and height.
    CGPoint m_ptSize;
    // The texture made before the first list that draws the picture.
    unsigned int m_nTexture = 0;
};

class C2DCachedPen : public C2DCachedElement
{
public:
    C2DCachedPen() : m_pen{PS_SOLID, {1, 0}, 0} {}
    C2DCachedPen(const LOGPEN& pen, BYTE bWorldWidth) : m_pen(pen), m_bWorldWidth(bWorldWidth) {}
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_TEXT_PASS; }
    void vPlayGL() override;
    bool bSameAs(const C2DCachedPen& other) const;

    LOGPEN m_pen;
    // The width is in world units, so the pen grows with the zoom.
    BYTE m_bWorldWidth = 0;
};

class C2DCachedBrush : public C2DCachedElement
{
public:
    explicit C2DCachedBrush(const LOGBRUSH& brush) : m_brush(brush) {}
    void vPlayGDI(CRDrawContext* pContext) override;

    LOGBRUSH m_brush;
};

class C2DCachedFontParameters : public C2DCachedElement
{
public:
    C2DCachedFontParameters() = default;
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_TEXT_PASS; }
    // The font turns with the texts it is made for.
    void vTransform(const CGPoint& ptCentre, double dAngle) override;
    bool bSameAs(const C2DCachedFontParameters& other) const;

    CString m_strFace;
    // 1 bold, 2 thin, other normal.
    BYTE m_nWeight = 0;
    BYTE m_bItalic = 0;
    BYTE m_bUnderline = 0;
    COLORREF m_crColour = 0;
    // The height of the font description it was made from; replay does not use it.
    double m_dFontHeight = 0.0;
    double m_dTextHeight = 0.0;
    double m_dAngle = 0.0;
    // The font of the last replay, selected in the device until the next.
    std::shared_ptr<CFont> m_pFont;
};

class C2DCachedTextAlignment : public C2DCachedElement
{
public:
    explicit C2DCachedTextAlignment(UINT nAlign) : m_nAlign(nAlign) {}
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_TEXT_PASS; }

    UINT m_nAlign;
};

class C2DCachedTextColour : public C2DCachedElement
{
public:
    explicit C2DCachedTextColour(COLORREF cr) : m_cr(cr) {}
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_TEXT_PASS; }

    COLORREF m_cr;
};

class C2DCachedBKMode : public C2DCachedElement
{
public:
    explicit C2DCachedBKMode(int nMode) : m_nMode(nMode) {}
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_TEXT_PASS; }

    int m_nMode;
};

class C2DCachedText : public C2DCachedElement
{
public:
    C2DCachedText(const CGPoint& pt, double dHeight, double dAngle, const CString& strText, double dLegibleHeight,
                  int nAlignCode)
        : m_pt(pt), m_dHeight(dHeight), m_dAngle(dAngle), m_strText(strText), m_dLegibleHeight(dLegibleHeight),
          m_nAlignCode(nAlignCode)
    {
    }
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_GEOMETRY | ROLE_TEXT_PASS; }
    // A moved or turned recording keeps its texts with the lines they
    // belong to (the placement of imported objects moves it).
    void vOffset(double dx, double dy) override;
    void vTransform(const CGPoint& ptCentre, double dAngle) override;

    CGPoint m_pt;
    double m_dHeight;
    double m_dAngle;
    CString m_strText;
    double m_dLegibleHeight;
    int m_nAlignCode;
};

class C2DCachedVPBegin : public C2DCachedElement
{
public:
    explicit C2DCachedVPBegin(CRModelViewPort* pViewPort) : m_pViewPort(pViewPort) {}
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_VIEWPORT_BEGIN; }

    // Not owned; the viewport prepares the device, transform and clip for
    // its contents.
    CRModelViewPort* m_pViewPort;
};

class C2DCachedVPEnd : public C2DCachedElement
{
public:
    void vPlayGDI(CRDrawContext* pContext) override;
    int nRoles() const override { return ROLE_VIEWPORT_END; }
};

class C2DCacheLODSectionStartMark : public C2DCachedElement
{
public:
    explicit C2DCacheLODSectionStartMark(BYTE bDetail) : m_bDetail(bDetail) {}
    void vPlayGDI(CRDrawContext* pContext) override;
    void vPlayGL() override;
    int nRoles() const override { return ROLE_LOD_START; }

    // Set: the section's parts are shown when zoomed in; clear: zoomed out.
    BYTE m_bDetail;
    // The cache that replays the mark.
    class C2DDisplayCache* m_pCache = nullptr;
};

class C2DCacheLODSectionEndMark : public C2DCachedElement
{
public:
    void vPlayGDI(CRDrawContext* pContext) override;
    void vPlayGL() override;
    int nRoles() const override { return ROLE_LOD_END; }

    class C2DDisplayCache* m_pCache = nullptr;
};

class C2DDisplayCache
{
public:
    // The caches of one view share its scene's OpenGL context, so each
    // keeps its lists 1 to 3 at its own offset in the context's list names.
    explicit C2DDisplayCache(unsigned int nListOffset = 0);
    ~C2DDisplayCache();
    C2DDisplayCache(const C2DDisplayCache&) = delete;
    C2DDisplayCache& operator=(const C2DDisplayCache&) = delete;

    // Recording; each appends at the end.
    void vAddLine(const CGPoint& a, const CGPoint& b, const LOGPEN& pen, BYTE bWorldWidth, CKapView* pView);
    void vAddTextLine(const CGPoint& a, const CGPoint& b, double dTextHeight, const LOGPEN& pen, CKapView* pView);
    void vAddPen(const LOGPEN& pen, BYTE bWorldWidth, CKapView* pView);
    void vAddBrush(const LOGBRUSH& brush);
    void vAddPolygon(const CGPoint* pPnts, int nCount, BYTE bOutline, BYTE bClosed, BYTE bTextGround = 0);
    void vAddCircle(const CGPoint& a, const CGPoint& b);
    void vAddArc(const CGPoint& a, const CGPoint& b, const CGPoint& ptStart, const CGPoint& ptEnd);
    void vAddImage(CImageObject* pImage, const CGPoint& ptOrigin, const CGPoint& ptSize);
    void vAddHelpLine(const CGPoint& pt, double dAngle, int nType, CKapView* pView);
    void vAddText(const CGPoint& pt, const C2DCachedFontParameters& font, double dHeight, double dAngle,
                  const CString& strText, double dLegibleHeight, UINT nTextAlign, COLORREF crText,
                  int nAlignCode);
    void vAddBkMode(int nMode);
    void vAddLODStart(BYTE bDetail);
    void vAddLODEnd();
    void vAddVPBegin(CRModelViewPort* pViewPort);
    void vAddVPEnd();

    // Replay and upkeep.
    void vPlay(CRDrawContext* pContext);
    void vCompileGL(CRDrawContext* pContext);
    void vPlayTexts(CRDrawContext* pContext);
    void vPlayViewports(CRDrawContext* pContext);
    void vOffset(double dx, double dy);
    void vTransform(const CGPoint& ptCentre, double dAngle);
    void vClear();
    void vDeleteLists();
    void vBeginLOD(BYTE bDetail);
    void vEndLOD();

    INT_PTR nGetSize() const { return (INT_PTR)m_aElements.size(); }
    C2DCachedElement* pGetAt(INT_PTR i) const { return m_aElements[(size_t)i]; }
    bool bIsEmpty() const { return m_aElements.empty(); }

    std::vector<C2DCachedElement*> m_aElements;
    BYTE m_bPenValid = 0;
    C2DCachedPen m_pen;
    BYTE m_bBrushValid = 0;
    LOGBRUSH m_brush;
    BYTE m_bFontValid = 0;
    C2DCachedFontParameters m_font;
    BYTE m_bAlignValid = 0;
    UINT m_nAlign = 0;
    BYTE m_bTextColourValid = 0;
    COLORREF m_crText = 0;
    BYTE m_bBkModeValid = 0;
    int m_nBkMode = 2;
    BYTE m_bLODOpen = 0;
    BYTE m_bLODDetail = 0;
    // The view's 2D scene while it draws through OpenGL; null for GDI replay.
    CBrelDraw2D* m_pScene = nullptr;
    std::vector<unsigned int> m_aLists;
    BYTE m_bSingleList = 0;
    const unsigned int m_nListOffset;

private:
    // Where the newest pen or brush stands, the one before it, and the
    // newest element that draws with it: a state change looks only there, so
    // recording stays linear in the number of elements.
    struct SStateMarks
    {
        INT_PTR nLast = -1;
        INT_PTR nPrevious = -1;
        INT_PTR nLastDrawing = -1;
    };

    // Elements live in blocks the cache keeps from one recording to the
    // next: a plan of many thousand objects records as many elements on
    // every full pass, and taking each from the general heap (and giving
    // it back at the next clear) cost more than the rest of the recording.
    // Null when no memory is left.
    template <class T, class... Args> T* pMake(Args&&... args);
    void* pTakeRoom(size_t nBytes);
    // Ends an element's life; its room comes back with the next clear.
    static void vDestroy(C2DCachedElement* pElement) { pElement->~C2DCachedElement(); }

    bool bAppend(C2DCachedElement* pElement);
    void vNoteDrawing(bool bFills);
    // Records the pen and brush in force again, as the first of what comes
    // next, with nothing recorded before standing in for them.
    void vRecordStateAgain();
    // Takes out the newest pen (brush) when nothing drew with it since it
    // was set, except at the very start; the one before becomes the newest.
    void vDropUnused(SStateMarks& marks, SStateMarks& other);
    bool bPolygonSkipped(C2DCachedElement* pElement, bool bOpen, BYTE bFlag, int nList) const;

    SStateMarks m_penMarks;
    SStateMarks m_brushMarks;
    // The pen and brush in force where each open viewport section began.
    struct SViewPortState
    {
        BYTE bPenValid;
        C2DCachedPen pen;
        BYTE bBrushValid;
        LOGBRUSH brush;
    };
    std::vector<SViewPortState> m_aViewPortState;

    std::vector<std::unique_ptr<unsigned char[]>> m_aBlocks;
    // The block being filled, and how much of it is taken.
    size_t m_nBlock = 0;
    size_t m_nBlockUsed = 0;

public:
    // One step of a compiled list's replay: its list is called, then the
    // segments of its run drawn from the run points (none when nCount is 0).
    struct SListStep
    {
        unsigned int nList;
        size_t nFirst;
        int nCount;
    };

private:
    // By list, zoomed out, zoomed in and single: the steps a replay plays
    // in their order.
    std::vector<SListStep> m_aSteps[3];
    // The runs' points, x, y and z each, as OpenGL keeps a list's vertices.
    std::vector<float> m_aRunPoints;
    // How many lists of each list's later steps the context holds.
    int m_anStepLists[3] = {0, 0, 0};
    void vNoteStepLists(int nList);
    void vPlaySteps(int nList);
    // The lists of steps after the first are deleted and the steps forgotten.
    void vForgetSteps();
};
