/*
 * Places the sprites in two passes: the constructor measures and positions everything, and Render
 * then paints from the stored positions without changing them. Layout has MeasureBlock size each
 * file's block with cell offsets relative to the block, and DrawBlock adds the block's own
 * position when painting. Blocks and cells hold pointers into the caller's file list, so that list
 * must stay alive and unmodified until Render has returned. Measuring and drawing use the same
 * line height, scale and 4-pixel gap, so a change to one must be made in the other.
 */
#include "tools/pxsheet/ContactSheet.h"

#include <algorithm>
#include <string>

namespace {

constexpr int MARGIN = 16;
constexpr int GAP = 12;
constexpr int TEXT_SCALE = 2;
constexpr uint32_t SHEET_COLOUR = 0x202028FFu;
constexpr uint32_t HEADING_COLOUR = 0xF0C95AFFu;
constexpr uint32_t LABEL_COLOUR = 0xE0E0E8FFu;
constexpr uint32_t SIZE_COLOUR = 0x8E8AA0FFu;
constexpr uint32_t CHECKER_LIGHT = 0x55525EFFu;
constexpr uint32_t CHECKER_DARK = 0x46434FFFu;
constexpr uint32_t PIVOT_COLOUR = 0xFF00FFFFu;

int LineHeight() { return Canvas::TextHeight(TEXT_SCALE) + 6; }

// The part of the sprite name after "stem:", so "juror:blink" from a file with stem "juror" gives
// "blink". A name with no colon at that position, such as a PNG's, gives an empty label.
std::string FrameLabel(const PixelSprite& sprite, const SpriteFile& file) {
    if (sprite.name.size() > file.stem.size() && sprite.name[file.stem.size()] == ':')
        return sprite.name.substr(file.stem.size() + 1);
    return "";
}

std::string SizeLabel(const PixelSprite& sprite) {
    return std::to_string(sprite.image.width) + "x" + std::to_string(sprite.image.height);
}

}  // namespace

ContactSheet::ContactSheet(const std::vector<SpriteFile>& files, const Options& options) : options(options) {
    // The parameter hides the member of the same name, so the clamp needs this->. It has to come
    // before Layout, which multiplies sizes by the scale.
    this->options.scale = std::max(this->options.scale, 1);
    Layout(files);
}

ContactSheet::Block ContactSheet::MeasureBlock(const SpriteFile& file) const {
    Block block{&file, 0, 0, Canvas::TextWidth(file.stem, TEXT_SCALE), 0, {}};
    int x = 0, tallest = 0;
    for (const PixelSprite& sprite : file.sprites) {
        const int spriteWidth = sprite.image.width * options.scale;
        const int labelWidth = std::max(Canvas::TextWidth(FrameLabel(sprite, file), TEXT_SCALE),
                                        Canvas::TextWidth(SizeLabel(sprite), TEXT_SCALE));
        block.cells.push_back({&sprite, x, LineHeight()});
        // A cell is as wide as its sprite or its wider label, so text under a narrow sprite
        // doesn't run into the next one. A 16-pixel sprite at scale 4 with a 90-pixel label
        // advances x by 90 + 12.
        x += std::max(spriteWidth, labelWidth) + GAP;
        tallest = std::max(tallest, sprite.image.height * options.scale);
    }
    // The last cell's trailing gap doesn't count. With no sprites x - GAP is negative, and the
    // heading width wins.
    block.width = std::max(block.width, x - GAP);
    block.height = LineHeight() + tallest + 4 + 2 * LineHeight();
    return block;
}

void ContactSheet::Layout(const std::vector<SpriteFile>& files) {
    int x = MARGIN, y = MARGIN, rowHeight = 0;
    sheetWidth = 0;
    for (const SpriteFile& file : files) {
        Block block = MeasureBlock(file);
        // The x > MARGIN test keeps the first block of a row from wrapping, so a block wider than
        // maxWidth gets placed anyway and widens the sheet instead of leaving an empty row.
        if (x > MARGIN && x + block.width > options.maxWidth - MARGIN) {
            x = MARGIN;
            y += rowHeight + GAP * 2;
            rowHeight = 0;
        }
        block.x = x;
        block.y = y;
        x += block.width + GAP * 3;
        rowHeight = std::max(rowHeight, block.height);
        sheetWidth = std::max(sheetWidth, block.x + block.width + MARGIN);
        blocks.push_back(std::move(block));
    }
    sheetHeight = y + rowHeight + MARGIN;
}

Canvas ContactSheet::Render() const {
    Canvas canvas(sheetWidth, sheetHeight, SHEET_COLOUR);
    for (const Block& block : blocks) DrawBlock(canvas, block);
    return canvas;
}

void ContactSheet::DrawBlock(Canvas& canvas, const Block& block) const {
    canvas.DrawText(block.file->stem, block.x, block.y, TEXT_SCALE, HEADING_COLOUR);
    int tallest = 0;
    for (const Cell& cell : block.cells) tallest = std::max(tallest, cell.sprite->image.height * options.scale);
    const int labelY = block.y + LineHeight() + tallest + 4;
    for (const Cell& cell : block.cells) {
        // Sprites of different heights stand on a common bottom line: with a tallest of 128
        // pixels, a 96-pixel sprite moves down by 32.
        const Cell placed{cell.sprite, block.x + cell.x,
                          block.y + cell.y + tallest - cell.sprite->image.height * options.scale};
        DrawCell(canvas, placed, labelY, *block.file);
    }
}

void ContactSheet::DrawCell(Canvas& canvas, const Cell& cell, int labelY, const SpriteFile& file) const {
    const PixelImage& image = cell.sprite->image;
    const int w = image.width * options.scale, h = image.height * options.scale;
    if (options.background)
        canvas.FillRect(cell.x, cell.y, w, h, *options.background);
    else
        canvas.FillChecker(cell.x, cell.y, w, h, options.scale * 2, CHECKER_LIGHT, CHECKER_DARK);
    canvas.Blit(image, cell.x, cell.y, options.scale);
    if (options.showPivots) DrawPivot(canvas, cell);
    canvas.DrawText(FrameLabel(*cell.sprite, file), cell.x, labelY, TEXT_SCALE, LABEL_COLOUR);
    canvas.DrawText(SizeLabel(*cell.sprite), cell.x, labelY + LineHeight(), TEXT_SCALE, SIZE_COLOUR);
}

void ContactSheet::DrawPivot(Canvas& canvas, const Cell& cell) const {
    const PixelImage& image = cell.sprite->image;
    const int px = cell.x + static_cast<int>(cell.sprite->pivotX * image.width * options.scale);
    // pivotY counts up from the bottom while sheet rows count down, hence the flip. A pivot of
    // (0.5, 0) on a 16x32 image at scale 4 lands 32 pixels right of and 128 below the cell's
    // corner, on the sprite's bottom edge.
    const int py = cell.y + static_cast<int>((1.0f - cell.sprite->pivotY) * image.height * options.scale);
    const int arm = options.scale * 2;
    canvas.FillRect(px - arm, py - 1, arm * 2 + 1, 2, PIVOT_COLOUR);
    canvas.FillRect(px - 1, py - arm, 2, arm * 2 + 1, PIVOT_COLOUR);
}
