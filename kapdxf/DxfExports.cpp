#include "kapdxf/DxfExports.h"

#include "kapdxf/DxfFile.h"

namespace KapDxfExports {

// The one writer of the process, made when the library is loaded.
CDXFFile s_dxfFile;

} // namespace KapDxfExports

using KapDxfExports::s_dxfFile;

extern "C" {

int bDXFOpen(const char* pszPath, int nVersion)
{
    return s_dxfFile.bOpen(pszPath, nVersion) ? 1 : 0;
}

void vDXFClose()
{
    s_dxfFile.vClose();
}

void vDXFAbandon()
{
    if (s_dxfFile.bIsOpen())
        s_dxfFile.vAbandon();
}

int bDXFSetLayer(const char* pszLayer, int nColor)
{
    return s_dxfFile.bSelectLayer(pszLayer, nColor, nullptr) ? 1 : 0;
}

int vDXFSetLineType(const char* pszName, const double* pdPattern, int nCount)
{
    return s_dxfFile.bSetLineType(pszName, pdPattern, nCount, false) ? 1 : 0;
}

int vDXFSetDefaultLineType(const char* pszName, const double* pdPattern, int nCount)
{
    return s_dxfFile.bSetLineType(pszName, pdPattern, nCount, true) ? 1 : 0;
}

int vDXFSetLayerLineType(const char* pszName, const double* pdPattern, int nCount)
{
    return s_dxfFile.bSetLayerLineType(pszName, pdPattern, nCount) ? 1 : 0;
}

void vDXFSetExtents(double dMinX, double dMinY, double dMaxX, double dMaxY)
{
    s_dxfFile.vSetExtents(dMinX, dMinY, dMaxX, dMaxY);
}

int bDXFSetHeaderVariable(const char* pszName, const DXFHEADERVALUE* pValues, int nValues)
{
    return s_dxfFile.bSetHeaderVariable(pszName, pValues, nValues) ? 1 : 0;
}

int vDXFAddLine(double x1, double y1, double z1, double x2, double y2, double z2)
{
    return s_dxfFile.bAddLine(x1, y1, z1, x2, y2, z2) ? 1 : 0;
}

int vDXFAddCircle(double x, double y, double z, double dRadius)
{
    return s_dxfFile.bAddCircle(x, y, z, dRadius) ? 1 : 0;
}

int vDXFAddArc(double x, double y, double z, double dRadius, double dStartAngle, double dEndAngle)
{
    return s_dxfFile.bAddArc(x, y, z, dRadius, dStartAngle, dEndAngle) ? 1 : 0;
}

int vDXFAddText(double x, double y, double z, double dHeight, double dRotation, int nHorizontal, int nVertical,
                const char* pszStyle, const char* pszText)
{
    return s_dxfFile.bAddText(x, y, z, dHeight, dRotation, nHorizontal, nVertical, pszStyle, pszText) ? 1 : 0;
}

int vDXFAddPolyLine(int nClosed)
{
    return s_dxfFile.bAddPolyline(nClosed) ? 1 : 0;
}

int vDXFAddVertex(double x, double y, double z)
{
    return s_dxfFile.bAddVertex(x, y, z) ? 1 : 0;
}

void vDXFEndPolyLine()
{
    s_dxfFile.bEndPolyline();
}

void GetDXFBoundingBox(double* pdMinX, double* pdMinY, double* pdMinZ, double* pdMaxX, double* pdMaxY,
                       double* pdMaxZ)
{
    s_dxfFile.vGetBox(pdMinX, pdMinY, pdMinZ, pdMaxX, pdMaxY, pdMaxZ);
}

void ResetDXFBoundingBox()
{
    s_dxfFile.vResetBox();
}

} // extern "C"
