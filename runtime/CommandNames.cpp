#include "runtime/CommandNames.h"

#include <utility>

namespace
{
std::map<std::string, int> mapBuildCommandNames()
{
    static const std::pair<const char*, int> aPairs[] = {
        {"ID_FILE_NEW", 57600},
        {"ID_FILE_OPEN", 57601},
        {"IDM_OPEN_ARCHIVE", 32944},
        {"ID_FILE_SAVE", 57603},
        {"IDM_FILE_SAVE_UPLOAD", 33311},
        {"IDM_SAVE_AS_ARCHIVE", 3112},
        {"ID_FILE_SAVE_AS", 57604},
        {"IDM_SAVE_NEW_FOLDER", 33190},
        {"ID_APP_ABOUT", 57664},
        {"IDM_GUIDE", 32836},
        {"IDM_AUTOMATIC_PLANES", 33039},
        {"IDM_PLANE_MACRO", 32837},
        {"IDM_ROOF_MODE", 3095},
        {"IDM_IMPORT", 32894},
        {"IDM_BATCH_IMPORT", 33081},
        {"IDM_IMPORT_ZQP", 33257},
        {"IDM_FILE_EXPORT", 33056},
        {"IDM_EXPORT_DXF", 3091},
        {"IDM_EXPORT_KQE", 3089},
        {"IDM_EXPORT_KQV", 3092},
        {"IDM_QUORREL_TOOLBAR_IMPORT", 2347},
        {"IDM_FLOOR_MACRO", 33221},
        {"IDM_DRAW_RECTANGULAR_CASSETTE", 33369},
        {"IDM_DRAW_INDIVIDUAL_CASSETTE", 33348},
        {"IDM_DRAW_CASSETTE_OPENING", 33347},
        {"IDM_PROPERTIES_CASSETTE", 33349},
        {"IDM_DRAW_RECT_DECKING_AREA", 33366},
        {"IDM_DRAW_DECKING_AREA", 33331},
        {"IDM_CREATE_DECKINGOPENING", 33332},
        {"IDM_CREATE_DECKINGCOMPONENT", 33333},
        {"IDM_DECKING_PROPERTIES", 33341},
        {"IDM_ZOL_NEWAUTO", 32989},
        {"IDM_ZOL_AUTONEWDESIGN", 33065},
        {"IDM_PREF", 32856},
        {"IDM_PREFTRUSS", 32855},
        {"IDM_DRAW_PREF", 920},
        {"IDM_SHOW", 32875},
        {"IDM_DELTMP", 32876},
        {"IDM_KALKYL", 32887},
        {"IDM_WINDOW3D", 32952},
        {"ID_WINDOW_CASCADE", 57650},
        {"ID_WINDOW_TILE_HORZ", 57651},
        {"ID_WINDOW_TILE_VERT", 57652},
        {"IDM_ABS", 32778},
        {"IDM_REL", 32780},
        {"IDM_POL", 32779},
        {"IDM_ESC", 32799},
        {"IDM_OK", 32802},
        {"IDM_PROPERTIES", 32800},
        {"IDM_UNDO", 32801},
        {"IDS_CMDTEXTINFO_FX_SELECT", 64353},
        {"IDM_SHOWHLINE", 32804},
        {"IDM_STL_PKT", 32781},
        {"IDM_STL_PAR", 32782},
        {"IDM_HLCENTER", 32783},
        {"IDM_DRAW_SPACE", 32882},
        {"IDM_HELPCIRCLE", 32936},
        {"IDM_HELPCIRCLE2P", 32937},
        {"IDM_HELPCIRCLE3P", 32938},
        {"IDM_DEL_CONSTRUCTIONLINES", 32998},
        {"IDM_DRAW_LINESEG", 32869},
        {"IDM_DRAW_LINES", 32866},
        {"IDM_DRAWING_POLYGON", 33118},
        {"IDM_DRAW_TEXT", 32867},
        {"IDM_DRAW_CIRCLE", 32991},
        {"IDM_DRAW_ARC", 33080},
        {"IDM_DRAW_RECTANGLE_2PNT", 33077},
        {"IDM_DRAW_IMAGE_RECT_2PNT", 33238},
        {"IDM_INSERT_QR_CODE", 2398},
        {"IDM_SNAPEND", 32810},
        {"IDM_SNAPMID", 32811},
        {"IDM_SNAPCROSS", 32809},
        {"IDM_SNAPORTO", 32897},
        {"IDM_VIEWPORTCREATE", 33282},
        {"IDM_3DVIEWPORTCREATE", 33286},
        {"IDM_AUTOIMPORT_DXFTRUSSES", 33287},
    };
    std::map<std::string, int> map;
    // A repeated name keeps its first id.
    for (const auto& pair : aPairs)
        map.emplace(pair.first, pair.second);
    return map;
}
} // namespace

const std::map<std::string, int>& rGetCmdNameToId()
{
    static const std::map<std::string, int> s_map = mapBuildCommandNames();
    return s_map;
}

