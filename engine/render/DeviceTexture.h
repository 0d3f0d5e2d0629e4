#pragma once
// The video device's copy of a texture. It belongs to one device instance
// (its generation): a texture outliving its device simply uploads again.
#include <cstdint>

struct SDL_Texture;

struct DeviceTexture {
    SDL_Texture* handle = nullptr;
    uint32_t deviceGeneration = 0;
    uint32_t uploadedVersion = 0;
    int width = 0, height = 0;

    DeviceTexture() = default;
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;
    // Frees the handle if its device is still the current one.
    ~DeviceTexture();
    void Release();
    // Drops the handle without freeing it (its device is gone).
    void Forget();
};
