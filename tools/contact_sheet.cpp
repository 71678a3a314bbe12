// Lays screenshots out on one picture: each `--row` of files becomes a row of cells of one height,
// scaled with a box filter, on a soft backdrop.
//   toyshelf_contact_sheet OUT.png HEIGHT --row A.png B.png ... [--row ...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// Reads every picture, shrinks or enlarges it to one common height, and pastes the results row by
// row into a single RGB buffer that is written as a PNG. Only the scaled copies are kept, grouped
// by row, because the sheet's size is known only after all the widths are. A second pass then
// places the cells using the same gaps as the measuring pass. The exit status is 2 for bad
// arguments and 1 for a file that cannot be read or written.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

bool load(const std::string& path, Picture& out) {
    int n = 0;
    // The final 3 makes stb convert whatever the file holds to three channels, so the size
    // computed below holds for grey and alpha images too; n merely receives the file's own channel
    // count.
    unsigned char* px = stbi_load(path.c_str(), &out.width, &out.height, &n, 3);
    if (!px) return false;
    out.rgb.assign(px, px + static_cast<size_t>(out.width) * out.height * 3);
    stbi_image_free(px);
    return true;
}

// Every target pixel averages the source pixels it covers.
Picture scaledToHeight(const Picture& in, int height) {
    Picture out;
    out.height = height;
    // Keeps the proportions, rounding down: 1920x1080 at height 270 becomes 480 wide. A very
    // narrow picture would round to 0, hence the minimum of one column.
    out.width = std::max(1, static_cast<int>(static_cast<long>(in.width) * height / in.height));
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        // Source rows y0 up to but not including y1. When enlarging, that span can be empty, so it
        // is widened to one row: 10 rows to 16 gives 0 to 0 for y = 0, which becomes 0 to 1.
        const int y0 = y * in.height / out.height, y1 = std::max(y0 + 1, (y + 1) * in.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * in.width / out.width, x1 = std::max(x0 + 1, (x + 1) * in.width / out.width);
            long sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c) sum[c] += in.rgb[(static_cast<size_t>(sy) * in.width + sx) * 3 + c];
            const long n = static_cast<long>(y1 - y0) * (x1 - x0);
            for (int c = 0; c < 3; ++c)
                out.rgb[(static_cast<size_t>(y) * out.width + x) * 3 + c] = static_cast<unsigned char>(sum[c] / n);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::string(argv[3]) != "--row") {
        std::fprintf(stderr, "usage: %s OUT.png HEIGHT --row A.png ... [--row ...]\n", argv[0]);
        return 2;
    }
    const int height = std::atoi(argv[2]);
    if (height < 16 || height > 4096) {
        std::fprintf(stderr, "height %s is not between 16 and 4096\n", argv[2]);
        return 2;
    }
    std::vector<std::vector<Picture>> rows;
    // Starts at the first --row, already checked above, so rows.back() exists before any picture
    // is added.
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--row") {
            rows.emplace_back();
            continue;
        }
        Picture p;
        if (!load(argv[i], p)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        rows.back().push_back(scaledToHeight(p, height));
    }
    const int gap = height / 24;
    int width = 0;
    for (const auto& row : rows) {
        // One gap before the first cell and one after each: widths 100 and 50 with a gap of 10
        // need 180. The widest row sets the sheet's width, and shorter rows leave backdrop on
        // their right.
        int w = gap;
        for (const auto& p : row) w += p.width + gap;
        width = std::max(width, w);
    }
    const int total = gap + static_cast<int>(rows.size()) * (height + gap);
    std::vector<unsigned char> sheet(static_cast<size_t>(width) * total * 3);
    for (size_t i = 0; i < sheet.size(); i += 3) sheet[i] = 236, sheet[i + 1] = 232, sheet[i + 2] = 226;
    int y = gap;
    for (const auto& row : rows) {
        int x = gap;
        for (const auto& p : row) {
            // Copied line by line because a line of the sheet is longer than a line of the cell.
            for (int py = 0; py < p.height; ++py)
                std::copy_n(&p.rgb[static_cast<size_t>(py) * p.width * 3], p.width * 3,
                            &sheet[(static_cast<size_t>(y + py) * width + x) * 3]);
            x += p.width + gap;
        }
        y += height + gap;
    }
    if (!stbi_write_png(argv[1], width, total, 3, sheet.data(), width * 3)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
