// figure_sample: writes the sample figure as a bundle folder, to look at or to pack.
//
//   figure_sample <bundle folder>
//
// The folder gets bundle.json, the model, motions, expressions, physics and pose as text files and the texture.

#include "content/build/FigureContent.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <bundle folder>\n", argc > 0 ? argv[0] : "figure_sample");
        return 2;
    }
    std::string error;
    const content::SampleFigure figure = content::makeSampleFigure();
    if (!content::sampleFigureBundle(figure).writeDirectory(argv[1], error)) {
        std::fprintf(stderr, "figure_sample: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu files and a %dx%d texture -> %s\n", figure.files.size(), figure.texture.width,
                figure.texture.height, argv[1]);
    return 0;
}
