// Wall types: the project-file record across format versions, the firewall
// rule, identity within the length tolerance and the default texture name.
#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two layers, every field away from its default.
void MakeCavityType(CRWallType& type)
{
    type.m_strName = "W";
    type.m_dWidth = 300.0;
    type.m_arLayers.Add(20.0);
    type.m_arLayers.Add(100.0);
    type.m_arLayers.Add(50.0);
    type.m_arLayers.Add(90.0);
    type.m_bSupport = false;
    type.m_strTexture = "brick.bmp";
    type.m_nTextureFactor = 250;
    type.m_PrintColor.vSet(0x123456);
    type.m_PrintColor.vSetUse(true);
    type.m_nConstruction = 4;
    type.m_nCavityConstruction = 2;
    type.m_bMasonryAbove = true;
    type.m_dWallPlateDepth = 75.0;
}

std::vector<BYTE> Store(CRWallType& type, short nFormat)
{
    CKapDoc doc;
    doc.m_nFormatVersion = nFormat;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        type.Serialize(ar);
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

void Load(CRWallType& type, std::vector<BYTE> bytes, short nFormat)
{
    CKapDoc doc;
    doc.m_nFormatVersion = nFormat;
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    type.Serialize(ar);
}

std::vector<double> Layers(const CRWallType& type)
{
    std::vector<double> a;
    for (INT_PTR i = 0; i < type.m_arLayers.GetSize(); ++i)
        a.push_back(type.m_arLayers[i]);
    return a;
}

} // namespace

TEST(RWallTypeTest, EachFormatWritesTheFieldsItKnowsAndReadsThemBack)
{
    CRWallType type;
    MakeCavityType(type);
    const size_t n411 = Store(type, 411).size();
    const size_t n417 = Store(type, 417).size();
    // Name, width, kind, count and four values, support, texture, factor.
    EXPECT_EQ(n411, 2u + 8 + 2 + 4 + 4 * 8 + 2 + 10 + 4);
    const size_t nColor = n417 - n411;
    EXPECT_GT(nColor, 0u);
    EXPECT_EQ(Store(type, 564).size(), n411 + 6 + nColor);
    EXPECT_EQ(Store(type, 568).size(), n411 + 6 + 8 + nColor);

    struct Case
    {
        short nFormat;
        bool bConstruction, bPlate, bColor;
    };
    for (const Case& c : {Case {411, false, false, false}, Case {564, true, false, true}, Case {589, true, true, true}})
    {
        SCOPED_TRACE(c.nFormat);
        CRWallType back;
        Load(back, Store(type, c.nFormat), c.nFormat);
        EXPECT_EQ(back.m_strName, CString("W"));
        EXPECT_EQ(Layers(back), (std::vector<double> {20.0, 100.0, 50.0, 90.0}));
        EXPECT_FALSE(back.m_bSupport);
        EXPECT_EQ(back.m_strTexture, CString("brick.bmp"));
        EXPECT_EQ(back.m_nTextureFactor, 250);
        EXPECT_EQ(back.m_nConstruction, c.bConstruction ? 4 : 0);
        EXPECT_EQ(back.m_bMasonryAbove, c.bConstruction);
        EXPECT_EQ(back.m_dWallPlateDepth, c.bPlate ? 75.0 : 50.0);
        EXPECT_EQ(back.m_PrintColor.bUse, c.bColor);
        EXPECT_EQ(back.bIsIdentical(type), c.bConstruction && c.bPlate && c.bColor);
    }
}

TEST(RWallTypeTest, AnOldProjectGivesTheTwoLengthsSwappedAndTheDefaults)
{
    CMemFile file;
    CKapDoc doc;
    doc.m_nFormatVersion = 151;
    {
        CArchive ar(&file, CArchive::store);
        ar << CString("Old") << 240.0 << 30.0 << 12.0 << (short)1;
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    CRWallType fresh;
    Load(fresh, bytes, 151);
    EXPECT_EQ(Layers(fresh), (std::vector<double> {12.0, 30.0}));
    EXPECT_EQ(fresh.m_nKind, 1);
    EXPECT_TRUE(fresh.m_bSupport);
    EXPECT_EQ(fresh.m_nTextureFactor, 400);
    EXPECT_EQ(fresh.m_dWallPlateDepth, 50.0);
}

TEST(RWallTypeTest, AFirewallKeepsOneLayer)
{
    for (bool bSupport : {true, false})
    {
        SCOPED_TRACE(bSupport);
        CRWallType type("F", 300.0, 100.0, 20.0, CRWallType::KIND_FIREWALL);
        type.m_arLayers.Add(50.0);
        type.m_arLayers.Add(90.0);
        type.m_bSupport = bSupport;
        CRWallType back;
        Load(back, Store(type, 589), 589);
        EXPECT_EQ(Layers(back), (std::vector<double> {20.0, bSupport ? 240.0 : 100.0}));
        EXPECT_FALSE(back.m_bSupport);
    }
}

TEST(RWallTypeTest, IdentityAllowsATenthOfAMillimetreAndCopiesAreIndependent)
{
    CRWallType type;
    MakeCavityType(type);
    struct Case
    {
        const char* pszName;
        void (*fnChange)(CRWallType&);
        bool bIdentical;
    };
    const Case cases[] = {
        {"width by 0.05", [](CRWallType& t) { t.m_dWidth += 0.05; }, true},
        {"width by 0.2", [](CRWallType& t) { t.m_dWidth += 0.2; }, false},
        {"layer by 0.05", [](CRWallType& t) { t.m_arLayers[2] += 0.05; }, true},
        {"colour", [](CRWallType& t) { t.m_PrintColor.vSet(0); }, false},
        {"name case", [](CRWallType& t) { t.m_strName = "w"; }, false},
        {"cavity masonry", [](CRWallType& t) { t.m_bCavityMasonryAbove = true; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRWallType* pCopy = CRWallType::pDuplicate(&type);
        EXPECT_TRUE(pCopy->bIsIdentical(type));
        c.fnChange(*pCopy);
        EXPECT_EQ(pCopy->bIsIdentical(type), c.bIdentical);
        EXPECT_EQ(type.bIsIdentical(*pCopy), c.bIdentical);
        delete pCopy;
    }

    CRWallType* pCopy = CRWallType::pDuplicate(&type);
    pCopy->m_nCavityConstruction = 3;
    EXPECT_TRUE(CRWallType::bTrussRelevantChange(pCopy, &type));
    pCopy->m_nCavityConstruction = type.m_nCavityConstruction;
    pCopy->m_dWidth = 10.0;
    EXPECT_FALSE(CRWallType::bTrussRelevantChange(pCopy, &type));
    delete pCopy;
}

TEST(RWallTypeTest, TheDefaultTextureNameStoresNoTexture)
{
    vUseResourceLibrary();
    CRWallType type;
    type.vSetTexture("(DEFAULT)");
    EXPECT_EQ(type.strGetTexture(), CString(""));
    type.vSetTexture("stone.bmp");
    EXPECT_EQ(type.strGetTexture(), CString("stone.bmp"));

    CRWallTypeAr ar;
    CRWallType a("A", 1, 1, 1, 0), b("B", 1, 1, 1, 0);
    ar.Add(&a);
    ar.Add(&b);
    EXPECT_EQ(ar.pFind("B"), &b);
    EXPECT_EQ(ar.pFind("b"), nullptr);
}
