// The DXF functions of KapDXF: one drawing at a time, written by the single
// writer of the library. Call bDXFOpen, then name layers and line types
// before the entities that use them, and finish with vDXFClose, which writes
// the file. Texts are in the program's code page; results are 1 or 0.
// Write errors raise the framework's CFileException (thrown as a pointer).
#pragma once

// One value of a header variable: nType 0 real, 1 integer, 2 text.
struct DXFHEADERVALUE
{
    int nType;
    int nGroupCode;
    union
    {
        double dValue;
        int nValue;
        const char* pszValue;
    };
};
static_assert(sizeof(DXFHEADERVALUE) == 16, "a header value is 16 bytes");

extern "C" {

// nVersion 0 R12 (AC1009), 1 AC1015, 2 AC1018, 3 AC1021, 4 AC1024, 5 AC1027.
// 0 when the file or its temporary file cannot be made, the path names no
// ".dxf" file or the version is unknown, with the reason as the last error;
// every other function then does nothing until the next successful open.
int bDXFOpen(const char* pszPath, int nVersion);
void vDXFClose();
// Gives the open drawing up after a failed write: nothing of it is written
// and a file that was there stays as it was.
void vDXFAbandon();

int bDXFSetLayer(const char* pszLayer, int nColor);
// pdPattern: dashes above zero, gaps below; none or nCount 0 is solid.
int vDXFSetLineType(const char* pszName, const double* pdPattern, int nCount);
int vDXFSetDefaultLineType(const char* pszName, const double* pdPattern, int nCount);
int vDXFSetLayerLineType(const char* pszName, const double* pdPattern, int nCount);
void vDXFSetExtents(double dMinX, double dMinY, double dMaxX, double dMaxY);
int bDXFSetHeaderVariable(const char* pszName, const DXFHEADERVALUE* pValues, int nValues);

int vDXFAddLine(double x1, double y1, double z1, double x2, double y2, double z2);
int vDXFAddCircle(double x, double y, double z, double dRadius);
// Angles in degrees, counter-clockwise from start to end.
int vDXFAddArc(double x, double y, double z, double dRadius, double dStartAngle, double dEndAngle);
// nHorizontal 0 left, 1 centre, 2 right; nVertical 0 baseline, 1 bottom, 3 top.
int vDXFAddText(double x, double y, double z, double dHeight, double dRotation, int nHorizontal, int nVertical,
                const char* pszStyle, const char* pszText);
int vDXFAddPolyLine(int nClosed);
int vDXFAddVertex(double x, double y, double z);
void vDXFEndPolyLine();

// Six zeros while nothing was added since the open or the last reset.
void GetDXFBoundingBox(double* pdMinX, double* pdMinY, double* pdMinZ, double* pdMaxX, double* pdMaxY,
                       double* pdMaxZ);
void ResetDXFBoundingBox();

} // extern "C"
