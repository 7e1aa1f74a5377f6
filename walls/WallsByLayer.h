// The walls of each layer of the document's wall list, sorted once for every
// change of the list or of a layer.
#pragma once

#include <unordered_map>
#include <vector>

class CObArray;
class CObject;

// Every truss asks for the walls of its storey several times per model update
// (its supports, bearings, levels, loads), and each ask used to look at every
// wall's class and layer. What is kept here holds while the list's version
// and the count of layer changes stay as they were when it was sorted: an add, removal or replacement of a wall (an undo or a read
// puts new walls in) moves the version on, a wall's layer set anew moves the
// count on. A move of a wall changes neither its place in the list nor its
// layer, so it keeps what was sorted.
class CRWallsByLayer
{
public:
    // Appends to aOut the walls of aWalls on the layer (every wall when
    // bAllLayers), in the list's order, as a scan that skips what is not an
    // object would; false, with aOut untouched, when it cannot answer: off
    // the framework's thread (the one asker of the list's version), or while
    // the list holds something other than walls, whose layer may not be the
    // one they were given.
    bool bAppend(const CObArray& aWalls, int nLayer, bool bAllLayers, CObArray& aOut);

private:
    void vSort(const CObArray& aWalls);

    const CObArray* m_pSeen = nullptr;
    unsigned long long m_nVersionSeen = 0, m_nLayersSeen = 0;
    bool m_bOnlyWalls = false;
    std::vector<CObject*> m_aAll;
    std::unordered_map<int, std::vector<CObject*>> m_byLayer;
};
