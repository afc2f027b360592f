// The title map: see the header.
#include "map/TitleMap.h"

#include "engine/resource/ResourceManager.h"
#include "engine/shading/ToonShader.h"

void TitleMap::Load() {
    MapBase::Load();
    skyMesh_ = ResourceManager::GetInstance().GetMesh("data/map/Sky.x");
    LoadMapData("data/txt/mapdata/titledata.txt");
    LoadPlayerData("data/txt/playerdata/Title.csv");
}

// The sky, the ground mesh and the sand quad all follow the title jeep, which comes with the player manager;
// until there is a jeep there is nothing to follow and the sky stays where the loader left it.
void TitleMap::Update() {}

void TitleMap::Draw() {
    ToonShader& toon = ToonShader::GetInstance();
    toon.SetFloat("RefPower", 0.0f);
    toon.SetMatrix("mW", skyMatrix_);
    toon.DrawMesh(skyMesh_);
}
