/*
 * Checks the layer table by itself, without a window: which layers count as shown, how ids and
 * names are given out and found, and how the table is stored. The first two tests work in memory
 * only. The other two send the table through Serialize with a document whose format number selects
 * the layout; 370 keeps the background settings and 369 does not. A fresh table is not empty but
 * holds the visible normal layer 0, "Standard", so counts are often one higher than the layers a
 * test adds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/AfxException.h"
#include "project/RLayers.h"

TEST(Layers, WhichLayersAreShown)
{
    CRLayers layers;
    EXPECT_EQ(layers.nGetCount(), 1);
    EXPECT_TRUE(layers.bIsLayerVisible(0));
    EXPECT_FALSE(layers.bIsBackgroundLayer(0));
    EXPECT_TRUE(layers.bGetCurrentOnly());

    layers.vSetCurrentOnly(false);
    layers.vSetLayer(5, "Roof", false, false);
    layers.vSetLayer(2, "Walls", true, false);
    layers.vSetLayer(7, "Site plan", false, true);
    struct Case { int nLayer, nCurrent; bool bCurrentOnly, bAllBackground, bShown; const char* pszCase; };
    // A background layer follows its own visible flag or the switch for all background layers;
    // being current does not help it. A normal layer is shown when it is current, otherwise only
    // if it is visible and the current-only switch is off. An id missing from the table behaves
    // like a hidden normal layer.
    const Case aCases[] = {
        {5, 5, false, false, true, "hidden normal layer that is current"},
        {5, 2, false, false, false, "hidden normal layer, another current"},
        {2, 5, false, false, true, "visible normal layer"},
        {2, 5, true, false, false, "current layer only"},
        {2, -1, true, false, false, "current layer only, none current"},
        {7, 7, false, false, false, "hidden background layer, current or not"},
        {7, 2, false, true, true, "all background layers shown"},
        {7, 7, true, true, true, "all background layers shown, current layer only"},
        {9, 2, false, false, false, "a layer the table lost"},
        {9, 9, false, false, true, "a lost layer that is current"},
    };
    for (const Case& c : aCases)
    {
        // Both switches are set for every case, so none depends on the one before it.
        layers.vSetCurrentOnly(c.bCurrentOnly);
        layers.m_bShowAllBackground = c.bAllBackground ? 1 : 0;
        EXPECT_EQ(layers.bIsLayerShown(c.nLayer, c.nCurrent), c.bShown) << c.pszCase;
    }

    CRLayers copy(layers);
    EXPECT_TRUE(copy.bIsBackgroundLayer(7));
    EXPECT_EQ(copy.nGetCount(), 4);
    // Assigning a table to itself must not empty it before the entries are copied.
    copy = copy;
    EXPECT_EQ(copy.nGetCount(), 4);
    EXPECT_TRUE(copy == layers);
}

TEST(Layers, IdsNamesAndKinds)
{
    CRLayers layers;
    EXPECT_EQ(layers.strGetLayerName(0), "Standard");
    EXPECT_EQ(layers.nGetFreeId(), 1);
    // The second argument picks the kind: 0 for normal layers, 1 for background layers, -1 for
    // either. Upper and lower case make no difference.
    EXPECT_EQ(layers.nFindLayer("standard", 0), 0);
    EXPECT_EQ(layers.nFindLayer("STANDARD", -1), 0);
    EXPECT_EQ(layers.nFindLayer("standard", 1), -1) << "no background layer of that name";

    layers.vSetLayer(1, "Walls", false, false);
    layers.vSetLayer(3, "Photo", false, true);
    // The lowest unused id is given, not the highest plus one: with 0, 1 and 3 taken it is 2, and
    // once that is used the next skips 3 and is 4.
    EXPECT_EQ(layers.nGetFreeId(), 2);
    EXPECT_EQ(layers.nAddLayer("Roof", false), 2);
    EXPECT_TRUE(layers.bIsLayerVisible(2));
    EXPECT_EQ(layers.nAddLayer("Scan", true), 4);
    EXPECT_TRUE(layers.bIsBackgroundLayer(4));
    EXPECT_EQ(layers.nFindLayer("photo", 1), 3);
    EXPECT_EQ(layers.nFindLayer("photo", 0), -1);

    // Collecting appends to what the array holds.
    CStringArray aNames;
    aNames.Add("kept");
    layers.vGetLayerNames(aNames);
    // "kept" plus the three normal layers; "Photo" and "Scan" are background layers and stay out.
    EXPECT_EQ(aNames.GetSize(), 4);
    EXPECT_EQ(aNames[0], "kept");
    CUIntArray aNormal, aBackground;
    layers.vGetLayerIds(aNormal);
    layers.vGetBackgroundIds(aBackground);
    EXPECT_EQ(aNormal.GetSize(), 3);
    ASSERT_EQ(aBackground.GetSize(), 2);
    CStringArray aBackgroundNames;
    layers.vGetBackgroundNames(aBackgroundNames);
    for (INT_PTR i = 0; i < aBackground.GetSize(); i++)
        EXPECT_EQ(aBackgroundNames[i], layers.strGetLayerName((int)aBackground[i])) << "names and ids in one order";

    EXPECT_TRUE(layers.bRemoveLayer(3));
    EXPECT_FALSE(layers.bRemoveLayer(3));
    EXPECT_EQ(layers.strGetLayerName(3), "");
    EXPECT_EQ(layers.nGetFreeId(), 3);

    CRLayers other(layers);
    EXPECT_TRUE(other == layers);
    // Comparing tables is stricter than nFindLayer, which would find "Walls" under this spelling
    // too.
    other.vSetLayer(1, "walls", false, false);
    EXPECT_FALSE(other == layers) << "names compare with case";
    other = layers;
    other.m_bShowAllBackground = 1;
    EXPECT_FALSE(other == layers);
    other = layers;
    // Compared from both sides below, because a check that walked through the entries of one table
    // only would miss the extra layer in one direction.
    other.vSetLayer(9, "Extra", true, false);
    EXPECT_FALSE(other == layers);
    EXPECT_FALSE(layers == other);

    // Layer 0 goes as well, which is why the next free id is 0.
    layers.vRemoveAll();
    EXPECT_EQ(layers.nGetCount(), 0);
    EXPECT_TRUE(layers.bGetCurrentOnly()) << "the flags stay";
    EXPECT_EQ(layers.nGetFreeId(), 0);
}

TEST(Layers, StoredFormAtTheBackgroundGate)
{
    CRLayers layers;
    layers.m_bShowAllBackground = 1;
    layers.vSetLayer(2, "Site", false, true);
    // The expected bytes are written out by hand, so a change of layout shows up even when storing
    // and loading still agree with each other. In the 369 form the head and each record are two
    // bytes shorter.
    const std::vector<BYTE> aHead370 = {1, 0, 1, 0, 2, 0, 0, 0};
    const std::vector<BYTE> aStandard370 = {0, 0, 0, 0, 8, 'S', 't', 'a', 'n', 'd', 'a', 'r', 'd', 1, 0, 0, 0};
    const std::vector<BYTE> aSite370 = {2, 0, 0, 0, 4, 'S', 'i', 't', 'e', 0, 0, 1, 0};
    const std::vector<BYTE> aHead369 = {1, 0, 2, 0, 0, 0};
    const std::vector<BYTE> aStandard369 = {0, 0, 0, 0, 8, 'S', 't', 'a', 'n', 'd', 'a', 'r', 'd', 1, 0};
    const std::vector<BYTE> aSite369 = {2, 0, 0, 0, 4, 'S', 'i', 't', 'e', 0, 0};
    struct Case { short nFormat; std::vector<BYTE> aHead, aFirst, aSecond; bool bBackgroundKept; };
    const Case aCases[] = {
        {370, aHead370, aStandard370, aSite370, true},
        {369, aHead369, aStandard369, aSite369, false},
    };
    for (const Case& c : aCases)
    {
        CKapDoc doc;
        std::vector<BYTE> aBytes = aStoreInDoc(doc, c.nFormat, [&](CArchive& ar) { layers.Serialize(ar); });
        // The records come in the table's own order; id 0 comes first here.
        std::vector<BYTE> aExpected = c.aHead;
        aExpected.insert(aExpected.end(), c.aFirst.begin(), c.aFirst.end());
        aExpected.insert(aExpected.end(), c.aSecond.begin(), c.aSecond.end());
        EXPECT_EQ(aBytes, aExpected) << c.nFormat;

        CRLayers back;
        // The opposite of what was stored: a 1 after loading can only come from the file, and a 0
        // shows that the flag was left alone.
        back.m_bShowAllBackground = 0;
        back.vSetLayer(8, "stale", true, false);
        EXPECT_TRUE(bLoadFromDoc(doc, c.nFormat, aBytes, [&](CArchive& ar) { back.Serialize(ar); })) << c.nFormat;
        EXPECT_EQ(back.nGetCount(), 2) << "reading replaces the table";
        EXPECT_EQ(back.strGetLayerName(2), "Site");
        EXPECT_FALSE(back.bIsLayerVisible(2));
        EXPECT_EQ(back.bIsBackgroundLayer(2), c.bBackgroundKept) << c.nFormat;
        EXPECT_EQ(back.m_bShowAllBackground, c.bBackgroundKept ? 1 : 0) << "an older file keeps the flag as it was";
        // Through format 369 layer 2 comes back as a normal layer, so the table no longer equals
        // its source.
        EXPECT_EQ(back == layers, c.bBackgroundKept);
    }
}

TEST(Layers, ReadingFlagsCountsAndAShortFile)
{
    CKapDoc doc;
    // Any non-zero flag reads as set; a count of zero or less ends the table.
    std::vector<BYTE> aFlags = {7, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF};
    CRLayers layers;
    EXPECT_TRUE(bLoadFromDoc(doc, 370, aFlags, [&](CArchive& ar) { layers.Serialize(ar); }));
    EXPECT_TRUE(layers.bGetCurrentOnly());
    // Exactly 1, not the raw value found in the file.
    EXPECT_EQ(layers.m_bShowAllBackground, 1);
    // Even the layer a fresh table starts with is gone, since loading clears the table before it
    // looks at the count.
    EXPECT_EQ(layers.nGetCount(), 0);

    CRLayers two;
    two.vSetLayer(2, "Second", true, false);
    std::vector<BYTE> aBytes = aStoreInDoc(doc, 370, [&](CArchive& ar) { two.Serialize(ar); });
    // The cut falls into the second record; the first one remains whole.
    aBytes.resize(aBytes.size() - 3);
    CRLayers back;
    bool bThrown = false;
    try
    {
        bLoadFromDoc(doc, 370, aBytes, [&](CArchive& ar) { back.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        bThrown = e->m_cause == CArchiveException::endOfFile;
        // MFC throws its exceptions by pointer, and the handler that ends one has to release it
        // through Delete.
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(back.nGetCount(), 1) << "the records read before the end stay";
}
