#include "shell/FirstScene.h"

#include "shell/AssetPreview.h"

engine::Scene* createFirstScene() { return createAssetPreviewScene(); }
