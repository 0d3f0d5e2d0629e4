#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/pxsheet/Canvas.h"
#include "tools/pxsheet/SpriteFileSet.h"

// Lays the sprites of several files out on one picture: each file is a block with its
// stem as the heading and its frames side by side, and blocks flow in rows like words.
class ContactSheet {
public:
    struct Options {
        int scale = 4;
        int maxWidth = 1800;
        std::optional<uint32_t> background;  // a flat colour behind the sprites; a checkerboard when empty
        bool showPivots = false;
    };

    ContactSheet(const std::vector<SpriteFile>& files, const Options& options);

    Canvas Render() const;

private:
    struct Cell {
        const PixelSprite* sprite;
        int x, y;  // top-left of the sprite area, in sheet pixels
    };
    struct Block {
        const SpriteFile* file;
        int x, y, width, height;
        std::vector<Cell> cells;
    };

    void Layout(const std::vector<SpriteFile>& files);
    Block MeasureBlock(const SpriteFile& file) const;
    void DrawBlock(Canvas& canvas, const Block& block) const;
    void DrawCell(Canvas& canvas, const Cell& cell, int labelY, const SpriteFile& file) const;
    void DrawPivot(Canvas& canvas, const Cell& cell) const;

    Options options;
    std::vector<Block> blocks;
    int sheetWidth = 0, sheetHeight = 0;
};
