// The job-text variables that texts of the drawing and the design script
// may hold, and the measuring of multi-line texts.
#pragma once

#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxGeom.h"

#include <vector>

class CDC;
class CKapDoc;
class CKapView;
class CRText;
class CStringArray;

CString strReplaceTextVariables(CKapDoc* pDoc, const CString& strText);
bool bHasTextVariables(const CString& strText);
// The variables of the text a variable set may give values to, in a fixed order.
void vGetOverridableVariables(const CString& strText, CStringArray& arOut);
// The character set of the first screen font of that face; 0 for a name
// longer than 31 characters and for a face no font has.
int nGetFontCharSet(const CString& strFace);

// One width-to-height ratio per line of the text (lines end at "\r\n"), and
// the widest line over the height of all lines.
void vMeasureTextLines(const CString& strText, CDC* pDC, std::vector<double>& arRatios, double& dRatio);
// Every line is a list of runs; each run's extent is kept per line.
void vMeasureRichTextLines(const std::vector<std::vector<CString>>& arLines, CDC* pDC,
                           std::vector<std::vector<CSize>>& arSizes, double& dRatio);
// A world length in pixels of the view: its client width over the world width
// the client shows, times the length; 0 when the view shows no width.
double dWorldToPixels(CDC* pDC, CKapView* pView, double dLength);
// The same in whole pixels, as the texts decide whether they are readable.
int nGetPixelLength(CDC* pDC, CKapView* pView, double dWorldLength);

// The design script's alignment codes as the text's alignment flags:
// horizontally 0 centre, 2 right, anything else left; vertically 0 top,
// 2 baseline, anything else bottom.
void vSetTextHAlign(CRText* pText, int nCode);
void vSetTextVAlign(CRText* pText, int nCode);
