#include <gtest/gtest.h>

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
    const Case aCases[] = {
        {5, 5, false, false, true, "hidden normal layer that is current"},
        {5, 2, false, false, false, "hidden normal layer, another current"},
        {2, 5, false, false, true, "visible normal layer"},
        {2, 5, true, false, false, "current layer only"},
        {2, -1, true, false, false, "current layer only, none current"},
        {7, 7, false, false, false, "hidden background layer, current or not"},
        {7, 2, false, true, true, "all background layers shown"},
        {9, 2, false, false, false, "a layer the table lost"},
        {9, 9, false, false, true, "a lost layer that is current"},
    };
    for (const Case& c : aCases)
    {
        layers.vSetCurrentOnly(c.bCurrentOnly);
        layers.m_bShowAllBackground = c.bAllBackground ? 1 : 0;
        EXPECT_EQ(layers.bIsLayerShown(c.nLayer, c.nCurrent), c.bShown) << c.pszCase;
    }

    CRLayers copy(layers);
    EXPECT_TRUE(copy.bIsBackgroundLayer(7));
    EXPECT_EQ(copy.nGetCount(), 4);
    copy = copy;
    EXPECT_EQ(copy.nGetCount(), 4);
}
