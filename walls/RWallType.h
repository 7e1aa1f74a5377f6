// A wall type: the cross-section a family of walls shares (name, width, one
// or two layers with the gaps before them, kind, texture, print colour and
// the construction the hanger note looks at). The document owns its wall
// types; walls only point to them.
#pragma once

#include "core/RObAr.h"
#include "core/RObject.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/AfxTempl.h"
#include "printing/RPrintColor.h"

class CArchive;
class CRScriptOut;

class CRWallType : public CRObject
{
    DECLARE_SERIAL(CRWallType)
public:
    enum { KIND_OUTER = 0, KIND_INNER = 1, KIND_FIREWALL = 2 };
    enum { CONSTRUCTION_TIMBER_FRAME = 4 };

    CRWallType();
    // The layer values become b, a: the length given last is the gap before
    // the bearing layer.
    CRWallType(const CString& strName, double dWidth, double a, double b, int nKind);
    ~CRWallType() override;

    void vAssign(const CRWallType& other);
    // New wall types owned by the caller.
    static CRWallType* pClone(const CRWallType* pOther);
    static CRWallType* pDuplicate(const CRWallType* pOther);
    static void vCopyFrom(CRWallType* pTarget, const CRWallType* pSource);

    // Names, textures and kinds exactly; lengths within 0.1.
    bool bIsIdentical(const CRWallType& other) const;
    bool bConstructionDiffers(const CRWallType& other) const;
    // Whether trusses sitting on walls of these types would sit differently.
    static bool bTrussRelevantChange(const CRWallType* pType, const CRWallType* pOther);
    // The hanger note for timber-frame walls, once per change of a type;
    // true when the type has timber-frame construction.
    static bool bStartWallUpdate(const CRWallType* pType);
    bool bShowTimberFrameNote() const;

    void vSetGeometry(double dWidth, const CArray<double, double>& arLayers, int nKind);
    void vSetSupport(bool b) { m_bSupport = b; }
    bool bIsSupport() const { return m_bSupport; }
    // "(default)" in any letter case stands for the default texture.
    void vSetTexture(const CString& strTexture);
    CString strGetTexture() const { return m_strTexture; }
    void vSetTextureFactor(int n) { m_nTextureFactor = n; }
    int nGetTextureFactor() const { return m_nTextureFactor; }
    static int nGetDefaultTextureFactor() { return 400; }
    static double dGetDefaultWallPlateDepth() { return 50.0; }
    int nGetLayerCount() const { return int(m_arLayers.GetSize() / 2); }

    // Section queries: distances from the inside face. An index outside the
    // layer values raises the invalid-argument error, except where said.
    double dGetLayerThickness(int nLayer) const; // 0 outside the layers
    double dGetLayerStart(int nLayer) const;
    double dGetStructureDepth() const;
    double dGetBearingDepth() const;
    double dGetZoneWidth(int nZone) const; // 0 outside the layers
    // Layer 0: the first layer group, the whole width for one layer.
    double dGetLayerWidth(int nLayer) const { return dGetZoneWidth(nLayer); }
    double dGetSideOffset(int nSide) const;
    // The depth of the leaf the floor bears on: the first layer, or the
    // first two with their gap when the type supports on its outside.
    double dGetLeafDepth() const;
    double dGetLayerSideOffset(int nLayer, int nSide) const;

    // The wall archive's text form: false, type unchanged, for a line without
    // name, width and two layer values.
    CString strGetArchiveLine() const;
    bool bReadArchiveLine(const CString& strLine);

    // A firewall keeps one layer: with support it spans both layers and the
    // cavity, without it is the inner layer alone.
    void vNormalize();

    void Serialize(CArchive& ar) override;
    void vDebugPrint(int) override {}
    void vWriteScript(CRScriptOut& out) override;
    CRPrintColor* pGetColor() override { return &m_PrintColor; }
    CRPrintColor* pGetColor2() override { return &m_PrintColor; }

    CString m_strName;
    double m_dWidth = 0.0;
    bool m_bSupport = true;
    int m_nKind = KIND_OUTER;
    // Gap and thickness per layer, counted from the inside face.
    CArray<double, double> m_arLayers;
    CString m_strTexture;
    int m_nTextureFactor = 400;
    CRPrintColor m_PrintColor;
    short m_nConstruction = 0;
    short m_nCavityConstruction = 0;
    bool m_bMasonryAbove = false;
    bool m_bCavityMasonryAbove = false;
    double m_dWallPlateDepth = 50.0;
};

class CRWallTypeAr : public CRObAr
{
public:
    CRWallTypeAr() = default;

    CRWallType* GetAt(INT_PTR i) const { return static_cast<CRWallType*>(CRObAr::GetAt(i)); }
    // Case-sensitive.
    CRWallType* pFind(const CString& strName) const;

protected:
    const CRuntimeClass* pGetElementClass() const override;
    // The document's list holds its wall types; the walls only name them.
    bool bOwnsReadElements(const CArchive& ar) const override;
    bool bSkipsNullEntries() const override { return true; }
};
