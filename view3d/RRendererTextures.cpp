/*
 * Loads the project's pictures into OpenGL textures and binds the right one for each kind of
 * surface. Most pictures sit in numbered slots: vLoadTextures makes one texture name per slot and
 * fills them from the project's texts and a few fixed files, and the vBind methods turn a member,
 * plate, brace, surface or wall into a slot. Pictures chosen for wall types and roof surfaces are
 * kept in a separate list, looked up by file name, with the slots as fallback. m_mapTexturePaths
 * remembers the file behind each texture name, and the material code uses it to name materials
 * after their picture.
 */
#include "view3d/RRenderer.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "app/KapDoc.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/gl/GLCalls.h"
#include "project/RCommon.h"
#include "roof/RRoofSurface.h"
#include "trussedit/CollectSurfaces.h"
#include "view3d/Texture.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

namespace {

// Project text and slot of each picture of the texture set, in load order.
const int kTextureSet[][2] = {{4, 0},   {5, 8},   {6, 1},   {8, 9},   {7, 2},   {16, 14}, {10, 10}, {11, 3},
                              {13, 11}, {14, 12}, {15, 13}, {20, 16}, {28, 17}, {29, 18}, {30, 19}, {31, 20},
                              {32, 21}, {33, 22}, {34, 23}, {35, 24}, {36, 25}, {37, 26}};

// A picture with a set name, read from the texture folder whatever the project's texts say.
struct FixedFile
{
    const char* pszName;
    int nSlot;
};
// Slots 4 to 7 are the ones vBindPlateTexture picks from, and 15 is kSlotPlywood.
const FixedFile kFixedFiles[] = {
    {"Plate01.bmp", 4}, {"Plate02.bmp", 5}, {"Plate03.bmp", 6}, {"Plate04.bmp", 7}, {"Plywood.bmp", 15}};

// These numbers must agree with the second column of kTextureSet and with kFixedFiles, which fill
// the slots. From kSlotFirstMetalWeb on, nine slots in a row, 18 to 26, belong to member codes 4
// to 12.
enum {
    kSlotOuterInside = 0,
    kSlotFrame = 1,
    kSlotRoof = 2,
    kSlotTruss = 3,
    kSlotInnerWall = 8,
    kSlotFirewall = 9,
    kSlotBracing = 10,
    kSlotOuterOutside = 11,
    kSlotProfile = 12,
    kSlotSteelBracing = 13,
    kSlotCeiling = 14,
    kSlotPlywood = 15,
    kSlotTreated = 16,
    kSlotDecking = 17,
    kSlotFirstMetalWeb = 18,
};

// Reads the picture and hands it to OpenGL in the texture bound now. The
// picture's rows are padded to four bytes while OpenGL unpacks byte-aligned
// rows, so a picture whose rows carry padding is packed first; otherwise
// every row after the first would shift sideways. False when the picture
// gave no pixels.
// Pictures that could not be read. Every new context and every full render
// loads the set again, so without this a missing picture would ask the user
// on every repaint; it is told once, and the faces keep their plain colour
// until the file is there.
std::set<CString>& unreadablePictures()
{
    static std::set<CString> s_paths;
    return s_paths;
}

bool bBuildTexture(const CString& strPath)
{
    // Windows file names ignore case, so two spellings of one path must share one key.
    CString strKey = strPath;
    strKey.MakeLower();
    CFileStatus status;
    // Skips only a picture that failed before and is still absent. Once a file stands at the path
    // it is read again, and a success takes it off the list.
    if (unreadablePictures().count(strKey) != 0 && !CFile::GetStatus(strPath, status))
        return false;
    CTexture texture;
    if (!texture.ReadFile(strPath)) {
        unreadablePictures().insert(strKey);
        return false;
    }
    unreadablePictures().erase(strKey);
    // Bitmaps keep blue first; PNG pictures come in OpenGL's order.
    if (texture.m_nSource != CTexture::nSourcePng)
        texture.bSwapRedBlue();
    if (texture.m_pPixels == nullptr)
        return false;
    const int nBytes = texture.m_nBitsPerPixel / 8;
    // The height may be negative; -256 stands for 256 rows.
    const int nRows = texture.m_nHeight < 0 ? -texture.m_nHeight : texture.m_nHeight;
    const int nPacked = texture.m_nWidth * nBytes;
    const BYTE* pPixels = texture.m_pPixels;
    std::vector<BYTE> aPacked;
    // At 24 bits a width of 101 packs to 303 bytes while the padded row takes 304, so each row is
    // copied without its last byte. At 32 bits both are 404, and the pixels are used where they
    // are.
    if (nPacked != texture.m_nRowStride && nRows > 0) {
        aPacked.resize((size_t)nPacked * (size_t)nRows);
        for (int y = 0; y < nRows; ++y)
            std::memcpy(aPacked.data() + (size_t)y * nPacked, texture.m_pPixels + (size_t)y * texture.m_nRowStride,
                        (size_t)nPacked);
        // Points into aPacked, which therefore has to outlive the upload below.
        pPixels = aPacked.data();
    }
    glSink().vBuild2DMipmaps(nBytes, texture.m_nWidth, nRows, nBytes == 3 ? GL_RGB : GL_RGBA, pPixels);
    return true;
}

// Takes the start value as a parameter, so a hash can be carried on over several pieces of data.
// The product wraps at 32 bits, which unsigned arithmetic allows. No data returns h unchanged.
uint32_t nFnv1a(const void* pData, size_t nSize, uint32_t h = 0x811C9DC5u)
{
    const auto* p = static_cast<const unsigned char*>(pData);
    for (size_t i = 0; i < nSize; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

// Splits the number into low and high byte by hand, so the result does not depend on the machine's
// byte order.
uint32_t nHash16(short n)
{
    const uint16_t v = (uint16_t)n;
    const unsigned char ab[2] = {(unsigned char)(v & 0xFF), (unsigned char)(v >> 8)};
    return nFnv1a(ab, 2);
}

// The number that tells apart materials sharing one picture.
uint32_t nMaterialHash(const CRMaterial& m)
{
    // -0 and +0 are one transparency.
    const double dTransparency = m.m_dTransparency == 0.0 ? 0.0 : m.m_dTransparency;
    uint32_t h = nFnv1a(&dTransparency, sizeof dTransparency);
    // Each colour component is shifted by its own index, so that exchanging, say, red and green
    // normally changes the result.
    for (int k = 0; k < 4; ++k) {
        const uint32_t s = nHash16(m.m_anAmbient[k]) ^ nHash16(m.m_anSpecular[k]) ^ nHash16(m.m_anDiffuse[k]);
        h ^= s << k;
    }
    return h;
}

// The first entry of the file name; names compare exactly.
bool bFindEntry(const CArray<CRWallTexture*, CRWallTexture*>& aEntries, const CString& strName, unsigned int& nTexture)
{
    // When nothing matches, nTexture is left as it was, so callers set it to 0 first.
    for (INT_PTR i = 0; i < aEntries.GetSize(); ++i)
        if (aEntries[i]->m_strFileName == strName) {
            nTexture = aEntries[i]->m_nTexture;
            return true;
        }
    return false;
}

// Without a backslash ReverseFind gives -1, and Mid then starts at 0 and keeps the whole text.
// Only the last extension goes: "Oak.v2.bmp" becomes "Oak.v2".
CString strFileTitle(const CString& strPath)
{
    CString strName = strPath.Mid(strPath.ReverseFind('\\') + 1);
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

} // namespace

// ---- Materials -------------------------------------------------------------

template <>
void AFXAPI SerializeElements<CRMaterial>(CArchive&, CRMaterial*, INT_PTR)
{
    // MFC's default would write the elements as raw bytes, which makes no sense for a material
    // holding strings and a pointer. Trying to archive the list throws instead.
    AfxThrowNotSupportedException();
}

// Reads the look from the current OpenGL state, so it must be called while the material, colour
// and texture in question are still set.
void CRMaterial::vCapture(CRRenderer* pRenderer)
{
    CGLSink& gl = glSink();
    struct Component
    {
        GLenum nName;
        short* pn;
    } components[] = {{GL_AMBIENT, m_anAmbient}, {GL_DIFFUSE, m_anDiffuse}, {GL_SPECULAR, m_anSpecular}};
    for (const Component& c : components) {
        float af[4] = {0, 0, 0, 0};
        gl.vGetMaterial(c.nName, af);
        // The fraction is cut off, not rounded: 0.5 becomes 127 and 1.0 becomes 255.
        for (int i = 0; i < 4; ++i)
            c.pn[i] = (short)(af[i] * 255.0f);
    }
    double adColour[4] = {0, 0, 0, 0};
    gl.vGetColor(adColour);
    // This is the alpha of the current colour, so 1 means opaque.
    m_dTransparency = adColour[3];
    m_strTexture.Empty();
    m_pOwner = pRenderer;
    if (pRenderer != nullptr)
        if (const unsigned int nTexture = gl.nGetBoundTexture(); nTexture != 0)
            m_strTexture = pRenderer->strGetTexturePath(nTexture);
}

// Compares the look only; the name and the owner do not count. That lets pFindMaterial recognise a
// freshly captured material that has no name yet. Transparency may differ by less than 1e-6, while
// colours must match exactly.
bool CRMaterial::operator==(const CRMaterial& other) const
{
    for (int i = 0; i < 4; ++i)
        if (m_anAmbient[i] != other.m_anAmbient[i] || m_anDiffuse[i] != other.m_anDiffuse[i] ||
            m_anSpecular[i] != other.m_anSpecular[i])
            return false;
    const double dDiff = m_dTransparency - other.m_dTransparency;
    return m_strTexture == other.m_strTexture && dDiff < 1e-6 && dDiff > -1e-6;
}

CRMaterial* CRRenderer::pFindMaterial(const CRMaterial& material)
{
    for (POSITION pos = m_listMaterials.GetHeadPosition(); pos != nullptr;) {
        CRMaterial& m = m_listMaterials.GetNext(pos);
        if (m == material)
            return &m;
    }
    return nullptr;
}

// Gives equal materials the same name and adds unknown ones to the list. The first material with
// the picture Oak.bmp is called "Oak"; a later one with the same picture but another look gets
// "Oak-" and a number from its hash.
CString CRRenderer::strGetMaterialName(const CRMaterial& material)
{
    if (const CRMaterial* pFound = pFindMaterial(material))
        return pFound->m_strName;
    const POSITION posNew = m_listMaterials.AddTail(material);
    CRMaterial& added = m_listMaterials.GetAt(posNew);
    const CString strBase = material.m_strTexture.IsEmpty() ? CString() : strFileTitle(material.m_strTexture);
    CString strName = strBase;
    // The new entry is already in the list with the name it came with. An untextured material
    // without a name therefore matches itself on the empty base and also gets a number.
    for (POSITION pos = m_listMaterials.GetHeadPosition(); pos != nullptr;)
        if (m_listMaterials.GetNext(pos).m_strName == strBase) {
            // The shift leaves 28 bits, so the value fits an int and never prints a second minus
            // sign.
            strName.Format("%s-%d", (LPCTSTR)strBase, (int)(nMaterialHash(added) >> 4));
            break;
        }
    added.m_strName = strName;
    return strName;
}

// ---- The texture set -------------------------------------------------------

CString CRRenderer::strGetTextureFolder() const
{
    CKapDoc* pDoc = pGetDocument();
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    return pDoc != nullptr ? pDoc->strGetTextureFolder() : CString();
}

void CRRenderer::vLoadTextures()
{
    CGLSink& gl = glSink();
    // The old names belong to the context that made them.
    m_aTextureNames.RemoveAll();
    // Every slot gets a name, even if no picture follows, so the index in the array is the slot
    // number.
    for (int i = 0; i < nTextureSlots; ++i)
        m_aTextureNames.Add(gl.nGenTexture());
    gl.vEnable(GL_TEXTURE_2D);
    // bBuildTexture hands over rows without padding, and OpenGL's default alignment of 4 would
    // misread them.
    gl.vPixelStore(GL_UNPACK_ALIGNMENT, 1);
    gl.vTexParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.vTexParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.vTexParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.vTexParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // Modulating multiplies the picture by the lit colour, so shading still shows on textured
    // faces.
    gl.vTexEnv(GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Without a project there is no texture folder to read from.
    if (pGetDocument() == nullptr && pGetActiveDoc() == nullptr)
        return;
    const CString strFolder = strGetTextureFolder();
    vLoadTextureSet(strFolder);
    // The folder and the file name are joined as they are, so the folder has to end with its
    // separator.
    for (const FixedFile& file : kFixedFiles)
        vLoadSlotTexture(strFolder + file.pszName, file.nSlot);
}

namespace kvrenderertextures
{
// A reload after a texture was taken away ("(none)" on the texture page)
// would otherwise go on drawing the picture the slot held before.
void vEmptySlot(CRRenderer& renderer, int nSlot)
{
    if (nSlot < 0 || nSlot >= renderer.m_aTextureNames.GetSize())
        return;
    const unsigned int nOld = renderer.m_aTextureNames[nSlot];
    // A recorded path is the sign that the slot was given a picture. Without one its name has
    // nothing to drop and is kept.
    if (!renderer.m_mapTexturePaths.RemoveKey(nOld))
        return;
    CGLSink& gl = glSink();
    gl.vDeleteTexture(nOld);
    // The new name has no image, and OpenGL draws faces without texture while such a name is
    // bound.
    renderer.m_aTextureNames[nSlot] = gl.nGenTexture();
}
} // namespace kvrenderertextures

void CRRenderer::vLoadTextureSet(const CString& strFolder)
{
    CKapDoc* pDoc = pGetDocument();
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return;
    const CRCommon* pCommon = pDoc->pGetCommon();
    for (const auto& pair : kTextureSet) {
        const CString strText = pCommon->strGetText(pair[0]);
        if (!strText.IsEmpty())
            vLoadSlotTexture(strFolder + strText, pair[1]);
        else
            kvrenderertextures::vEmptySlot(*this, pair[1]);
    }
}

void CRRenderer::vLoadSlotTexture(const CString& strPath, int nSlot)
{
    if (nSlot < 0 || nSlot >= m_aTextureNames.GetSize())
        AfxThrowInvalidArgException();
    const unsigned int nTexture = m_aTextureNames[nSlot];
    glSink().vBindTexture(GL_TEXTURE_2D, nTexture);
    // Recorded before reading, so the path is known even when the picture cannot be read.
    m_mapTexturePaths.SetAt(nTexture, strPath);
    bBuildTexture(strPath);
}

// The list owns its entries. Pointers to them are invalid after this call.
void CRRenderer::vDeleteWallTextures()
{
    for (INT_PTR i = 0; i < m_aWallTextures.GetSize(); ++i)
        delete m_aWallTextures[i];
    m_aWallTextures.RemoveAll();
}

void CRRenderer::vReloadWallTextures()
{
    vDeleteWallTextures();
    CKapDoc* pDoc = pGetDocument();
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    const CString strFolder = strGetTextureFolder();
    CGLSink& gl = glSink();
    auto vAdd = [&](const CString& strName) {
        const unsigned int nTexture = gl.nGenTexture();
        gl.vBindTexture(GL_TEXTURE_2D, nTexture);
        const CString strPath = strFolder + strName;
        m_mapTexturePaths.SetAt(nTexture, strPath);
        auto* pEntry = new CRWallTexture;
        // A picture that failed is still listed, but with texture 0. The bind methods take that as
        // a sign to use the standard slot.
        pEntry->m_nTexture = bBuildTexture(strPath) ? nTexture : 0;
        pEntry->m_strFileName = strName;
        m_aWallTextures.Add(pEntry);
    };
    if (pDoc != nullptr)
        if (CRWallTypeAr* pTypes = pDoc->pGetWallTypeAr())
            for (INT_PTR i = 0; i < pTypes->GetSize(); ++i) {
                auto* pType = dynamic_cast<CRWallType*>(pTypes->GetAt(i));
                // Types sharing a picture each add an entry, and bFindEntry takes the first.
                if (pType != nullptr && !pType->strGetTexture().IsEmpty())
                    vAdd(pType->strGetTexture());
            }
    if (CKapDoc* pActive = pGetActiveDoc()) {
        CObArray aSurfaces;
        vCollectSurfaces(pActive, true, aSurfaces);
        for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i) {
            auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]);
            if (pSurface != nullptr && pSurface->m_bTextured && !pSurface->strGetTextureName().IsEmpty())
                vAdd(pSurface->strGetTextureName());
        }
    }
}

CString CRRenderer::strGetTexturePath(unsigned int nTexture) const
{
    CString strPath;
    if (!m_mapTexturePaths.Lookup(nTexture, strPath))
        strPath.Empty();
    return strPath;
}

// ---- Binding ---------------------------------------------------------------

void CRRenderer::vBindTexture(int nSlot)
{
    if (nSlot < 0 || nSlot >= nTextureSlots)
        AfxThrowInvalidArgException();
    // Before the first set is loaded nothing is bound.
    const unsigned int nTexture = nSlot < m_aTextureNames.GetSize() ? m_aTextureNames[nSlot] : 0;
    glSink().vBindTexture(GL_TEXTURE_2D, nTexture);
}

void CRRenderer::vBindDeckingTexture() { vBindTexture(kSlotDecking); }

void CRRenderer::vBindProfileTexture() { vBindTexture(kSlotProfile); }

// Kinds 1 to 3 take slots 5 to 7, and any other kind the first plate picture in slot 4.
void CRRenderer::vBindPlateTexture(int nKind)
{
    switch (nKind) {
    case 1: vBindTexture(5); break;
    case 2: vBindTexture(6); break;
    case 3: vBindTexture(7); break;
    default: vBindTexture(4); break;
    }
}

// Any other material number leaves the current binding in place.
void CRRenderer::vBindBraceTexture(int nMaterial)
{
    if (nMaterial == 0)
        vBindTexture(kSlotBracing);
    else if (nMaterial == 1)
        vBindTexture(kSlotSteelBracing);
}

void CRRenderer::vBindMemberTexture(int nCode)
{
    if (nCode == 1)
        vBindTexture(kSlotProfile);
    else if (nCode == 2)
        vBindTexture(kSlotPlywood);
    else if (nCode == 3) {
        CKapDoc* pDoc = pGetDocument();
        if (pDoc == nullptr)
            pDoc = pGetActiveDoc();
        // Code 3 is timber: common flag 1 chooses the treated picture for the whole project, and
        // without a document the plain one is used.
        vBindTexture(pDoc != nullptr && pDoc->bGetCommonFlag(1) ? kSlotTreated : kSlotTruss);
    } else if (nCode >= 4 && nCode <= 12)
        vBindTexture(kSlotFirstMetalWeb + nCode - 4);
    else
        vBindTexture(kSlotTruss);
}

// True means only that an entry exists; its texture may still be 0, so callers test both.
bool CRRenderer::bFindSurfaceTexture(const CRRoofSurface* pSurface, unsigned int& nTexture) const
{
    if (pSurface == nullptr)
        return false;
    return bFindEntry(m_aWallTextures, pSurface->strGetTextureName(), nTexture);
}

bool CRRenderer::bFindWallTexture(const CRWall* pWall, unsigned int& nTexture) const
{
    const CRWallType* pType = pWall != nullptr ? pWall->pGetType() : nullptr;
    if (pType == nullptr)
        return false;
    return bFindEntry(m_aWallTextures, pType->strGetTexture(), nTexture);
}

void CRRenderer::vBindSurfaceTexture(const CRRoofSurface* pSurface)
{
    unsigned int nTexture = 0;
    if (bFindSurfaceTexture(pSurface, nTexture) && nTexture != 0) {
        glSink().vBindTexture(GL_TEXTURE_2D, nTexture);
        return;
    }
    // A null surface counts as kind 0 and gets the roof picture.
    const short nKind = pSurface != nullptr ? pSurface->nGetSurfaceKind() : 0;
    vBindTexture(nKind == 1 || nKind == 2 ? kSlotCeiling : kSlotRoof);
}

void CRRenderer::vBindWallTexture(const CRWall* pWall, int& nTile, bool bInside)
{
    unsigned int nTexture = 0;
    const CRWallType* pType = pWall != nullptr ? pWall->pGetType() : nullptr;
    // The name may come from a context that is gone, so OpenGL is asked whether it still knows it.
    // pType cannot be null inside the branch, because the lookup fails without a type.
    if (bFindWallTexture(pWall, nTexture) && nTexture != 0 && glSink().bIsTexture(nTexture)) {
        glSink().vBindTexture(GL_TEXTURE_2D, nTexture);
        nTile = pType->nGetTextureFactor();
        return;
    }
    nTile = 400;
    int nSlot = kSlotFrame;
    if (bShow(1)) {
        // With flag 1 on, the type decides the slot, and a wall without a type counts as an outer
        // wall. With it off, only firewalls differ from the frame picture.
        const int nKind = pType != nullptr ? pType->m_nKind : CRWallType::KIND_OUTER;
        nSlot = nKind == CRWallType::KIND_INNER      ? kSlotInnerWall
                : nKind == CRWallType::KIND_FIREWALL ? kSlotFirewall
                                                     : kSlotOuterInside;
    } else if (pWall != nullptr && pWall->bIsFirewall())
        nSlot = kSlotFirewall;
    // Only outer walls have two sides: seen from inside they keep slot 0, from outside they change
    // to slot 11.
    if (nSlot == kSlotOuterInside && !bInside)
        nSlot = kSlotOuterOutside;
    vBindTexture(nSlot);
}
