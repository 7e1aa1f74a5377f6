/*
 * Turns polygons and object records into lines of text in the export archive. All functions share
 * the state below: the archive, which doubles as the "export running" flag, the renderer, the
 * scene transform, the precision and the pending polygon. vSceneSetArchive opens an export, and
 * the scene transform must be set before polygons are written. Drawing code then sends Begin,
 * vertices and End; End hands the collected points to vSceneWritePolygon, which transforms and
 * formats them. vSceneClearArchive ends the export.
 */
#include "view3d/RSceneExport.h"

#include <cmath>

#include "core/GPoint.h"
#include "core/GPointArray.h"
#include "platform/afx/AfxArchive.h"
#include "platform/gl/GLCalls.h"
#include "view3d/RRenderer.h"

namespace kvsceneexport
{
CArchive* g_pArchive = nullptr;
CRRenderer* g_pRenderer = nullptr;
CGPointArray g_aPending;
// While set, vSceneWritePolygon writes nothing, so primitives that are not polygons can pass
// through the same vertex calls.
bool g_bNotPolygon = false;
unsigned short g_nPrecision = 2;
double g_adScene[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
unsigned g_nPass = 0;

// Column order puts the translation in m[12] to m[14]. The bottom row is not used, so the matrix
// must be affine, without perspective.
CGPoint Apply(const double* m, const CGPoint& p)
{
    return CGPoint(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

// Tiny values would come out as "-0.00" and differ between runs.
double dClean(double d) { return std::fabs(d) < 0.001 ? 0.0 : d; }
} // namespace kvsceneexport

// Only the pointers are kept, so the caller must keep both objects alive until vSceneClearArchive.
// The pass number rises on opening, not on closing. Precision and scene transform carry over from
// one export to the next.
void vSceneSetArchive(CArchive* pArchive, CRRenderer* pRenderer)
{
    kvsceneexport::g_pArchive = pArchive;
    kvsceneexport::g_pRenderer = pRenderer;
    if (pArchive != nullptr)
        ++kvsceneexport::g_nPass;
    vSceneResetPending();
}

void vSceneClearArchive() { vSceneSetArchive(nullptr, nullptr); }

bool bSceneExporting() { return kvsceneexport::g_pArchive != nullptr; }

unsigned nGetScenePass() { return kvsceneexport::g_nPass; }

CRRenderer* pGetSceneRenderer() { return kvsceneexport::g_pRenderer; }

void vSceneWriteString(const CString& strText)
{
    // The length leaves out the terminating zero, so none ends up in the text.
    if (kvsceneexport::g_pArchive != nullptr && strText.GetLength() > 0)
        kvsceneexport::g_pArchive->Write((LPCTSTR)strText, (UINT)strText.GetLength());
}

unsigned short nSetScenePrecision(unsigned short nPrecision)
{
    const unsigned short nPrevious = kvsceneexport::g_nPrecision;
    kvsceneexport::g_nPrecision = nPrecision;
    return nPrevious;
}

void vSetSceneTransform(const double adTransform[16])
{
    for (int i = 0; i < 16; ++i)
        kvsceneexport::g_adScene[i] = adTransform[i];
}

// Example: the view moves by (0, 0, -50), the scene transform undoes that, and the object pushed a
// move of (10, 0, 0). Point (1, 2, 3) becomes (11, 2, -47) and then (11, 2, 3). The order matters:
// the view can only be cancelled after the model-view matrix has been applied.
void vToSceneCoordinates(const CGPoint& p, CGPoint& ptOut)
{
    // Without a context the query leaves the matrix as it finds it: the
    // identity a new context starts with, not whatever the stack held.
    double adModelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glSink().vGetModelView(adModelView);
    ptOut = kvsceneexport::Apply(kvsceneexport::g_adScene, kvsceneexport::Apply(adModelView, p));
}

void vSceneWritePolygon(const CGPointArray& aPoints)
{
    if (!bSceneExporting() || kvsceneexport::g_bNotPolygon)
        return;
    CRRenderer* pRenderer = kvsceneexport::g_pRenderer;
    const bool bMaterials = pRenderer != nullptr && pRenderer->m_bExportMaterials;
    CString strMaterial;
    if (bMaterials) {
        // The material is captured at the time of writing, so the drawing code must have set it
        // before the polygon ends.
        CRMaterial material;
        material.vCapture(pRenderer);
        strMaterial = pRenderer->strGetMaterialName(material);
    }
    // With two decimals the single point (1, 2, 3) gives "Poly 0,0,1.00, 2.00, 3.00".
    const char* pszFormat = kvsceneexport::g_nPrecision == 5 ? ",%.5f, %.5f, %.5f" : ",%.2f, %.2f, %.2f";
    CString strLine = "Poly 0,0";
    for (INT_PTR i = 0; i < aPoints.GetSize(); ++i) {
        CGPoint q;
        vToSceneCoordinates(aPoints.GetAt(i), q);
        CString strVertex;
        strVertex.Format(pszFormat, kvsceneexport::dClean(q.x), kvsceneexport::dClean(q.y),
                         kvsceneexport::dClean(q.z));
        strLine += strVertex;
    }
    strLine += "\n";
    vSceneWriteString(strLine);
    if (bMaterials)
        vSceneWriteString("Material " + strMaterial + "\n");
}

void vSceneWriteUVPolygon(const CRUVPolygon& aPairs)
{
    CString strLine = "UVMAP ";
    for (INT_PTR i = 0; i < aPairs.GetSize(); ++i) {
        CString strPair;
        // The prefix already ends in a space, so only later pairs bring one. Pairs have six
        // decimals whatever the scene precision is.
        strPair.Format(i == 0 ? "%f %f" : " %f %f", aPairs.GetAt(i).u, aPairs.GetAt(i).v);
        strLine += strPair;
    }
    vSceneWriteString(strLine + "\n");
}

void vSceneWriteUVPolygons(const CGCArray<CRUVPolygon>& aPolygons)
{
    for (INT_PTR i = 0; i < aPolygons.GetSize(); ++i)
        if (const CRUVPolygon* pPolygon = aPolygons.GetAt(i))
            vSceneWriteUVPolygon(*pPolygon);
}

void vSceneWriteTimber(int nType)
{
    CString str;
    str.Format("$Timber\nType %d\n", nType);
    vSceneWriteString(str);
}

void vSceneWritePlate(int nType)
{
    CString str;
    str.Format("$Plate\nType %d\n", nType);
    vSceneWriteString(str);
}

void vSceneWriteJoist(bool bNegative)
{
    CString str;
    str.Format("$Lumaris\nType %d\n", bNegative ? 531 : 659);
    vSceneWriteString(str);
}

// The offset is written as given, without the transforms that polygon vertices go through, and
// with two decimals at any precision.
void vSceneWriteNogginOffset(const CGPoint& ptOffset)
{
    CString str;
    str.Format("InterNogginOffset %0.2f %0.2f %0.2f\n", ptOffset.x, ptOffset.y, ptOffset.z);
    vSceneWriteString(str);
}

void vSceneResetPending()
{
    kvsceneexport::g_aPending.RemoveAll();
    kvsceneexport::g_bNotPolygon = false;
}

void vScenePolygonBegin(bool bNotPolygon)
{
    kvsceneexport::g_aPending.RemoveAll();
    kvsceneexport::g_bNotPolygon = bNotPolygon;
}

void vScenePolygonVertex(const CGPoint& p) { kvsceneexport::g_aPending.Add(p); }

// Clearing the flag keeps it from silencing polygons written directly afterwards. The points
// themselves stay until the next Begin or reset.
void vScenePolygonEnd()
{
    vSceneWritePolygon(kvsceneexport::g_aPending);
    kvsceneexport::g_bNotPolygon = false;
}
