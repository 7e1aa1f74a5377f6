// The project's print colour map: texts keyed by texts, kept with the model
// so that what a project maps for print travels with the project file.
#pragma once

#include "platform/afx/AfxColl.h"

class CArchive;

class CRPrintColorMap
{
public:
    // The map's standard archive form: the entry count, then each key with its value.
    void Serialize(CArchive& ar);

    CMapStringToString m_map;
};
