// Small pieces of drawing that every object kind shares: length conversions
// between world, device and pixel units, pen widths by thickness class,
// marks drawn straight onto a device context and number texts.
#pragma once

#include "core/GPoint.h"
#include "platform/afx/AfxString.h"

class CDC;
class CGRect;
class CRDrawContext;
class CRViewTransform;

CString strGetFontName(int nFontIndex);

int nWorldToDeviceLen(double dWorldLength, const CRViewTransform& transform);
int nWorldToPixels(double dWorldLength, CDC* pDC, const CRViewTransform& transform);
// Always positive, whatever the sign of the device length.
double dDeviceToWorldLength(int nDeviceLength, const CRViewTransform& transform);
double dPixelsToWorld(int nPixels, CDC* pDC, const CRViewTransform& transform);
double dWorldToPaper(double dLength, const CRViewTransform& transform);

int iGetLineWidth(short nClass, short nDrawMode);
int nLineWidthToScript(int nClass);

void vDrawLine(CDC* pDC, CRDrawContext* pContext, const CGPoint& p1, const CGPoint& p2);
void vDrawRectOutline(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
// A direction arrow at p pointing at dAngle degrees, mapped by the active
// plan view; nothing without one.
void vDrawDirArrow(CDC* pDC, const CRViewTransform& transform, const CGPoint& p, double dAngle);
// The arrow the editing commands show for a side or a direction.
inline void vDrawArrow(CDC* pDC, const CRViewTransform& transform, const CGPoint& p, double dAngle)
{
    vDrawDirArrow(pDC, transform, p, dAngle);
}
void vGetDimExtensionPnts(const CGPoint& a, const CGPoint& b, double dLength, CGPoint& ptExtA, CGPoint& ptExtB);

int iGetTextAlignH(CDC* pDC);
int iGetTextAlignV(CDC* pDC);
// "%f" for a negative count, else that many decimals.
CString strFormatDecimals(double dValue, int nDecimals);
void vSetDefaultExtent(CGRect& rc);

class CFont;
struct LOGFONT;

// Text lying in the drawing: a world height, turned with the view.
void vCreateDrawFont(CDC* pDC, const CRViewTransform& transform, double dWorldHeight, double dTextAngle,
                     int nUnderline, int nWeight, BYTE bItalic, const CString& strFace, CFont& font);
// The description of the font vCreateDrawFont makes of the same values.
void vDescribeDrawFont(const CRViewTransform& transform, double dWorldHeight, double dTextAngle, int nUnderline,
                       int nWeight, BYTE bItalic, const CString& strFace, LOGFONT& lf);
void vCreateDrawFontByIndex(CDC* pDC, const CRViewTransform& transform, double dWorldHeight, double dTextAngle,
                            int nUnderline, int nWeight, int nFontIndex, CFont& font);
// The description of the font vCreateDrawFontByIndex makes of the same values.
void vDescribeDrawFontByIndex(const CRViewTransform& transform, double dWorldHeight, double dTextAngle,
                              int nUnderline, int nWeight, int nFontIndex, LOGFONT& lf);
// Printed lists: a character height in logical units.
void vCreatePrintFont(int nHeight, double dAngle, int nUnderline, int nWeight, int nFaceIndex, CFont& font,
                      const CString& strFace);
void vSetPrintFontFace(LOGFONT& lf, int nFaceIndex, const CString& strFace);
