/*
 * Builds an SVG string that plots speedup against the number of processors. ScalingSvg first
 * derives one ScaleFrame from the figures and the scanned points, and the helpers that draw the
 * grid, curves, points, label and legend take their positions from it, so they agree on scale.
 * Each helper returns a fragment and changes nothing it is given; ScalingSvg joins the fragments
 * inside one svg element. ModelCurves and ScaleLegend both walk the table of curve styles, which
 * keeps a line and its legend entry alike.
 */
#include "comparebench/presenting/ScalingSvg.h"

#include <algorithm>
#include <cmath>

#include "comparebench/measuring/TaskNames.h"
#include "pictures/Svg.h"
#include "reporting/NumberText.h"

namespace {

// The picture's size and margins, and where a count of processors and a speedup lie.
struct ScaleFrame {
    // The margins leave a plotting area 660 wide and 310 high. The bottom one is the largest
    // because the processor counts, the axis name and the legend all sit in it.
    static constexpr double Width = 760;
    static constexpr double Height = 500;
    static constexpr double Left = 70;
    static constexpr double Right = 30;
    static constexpr double Top = 60;
    static constexpr double Bottom = 130;
    int most = 1;        // processors across, 1 to most
    double highest = 1;  // speedup up, 0 to highest

    // One processor falls on the left margin and the last count on the right one: with most = 9, p
    // = 5 gives 70 + 4 / 8 * 660 = 400. The divisor is held at 1 or more, so a scan of a single
    // count does not divide by zero.
    double x(double p) const {
        return Left + (p - 1) / std::max(most - 1, 1) * (Width - Left - Right);
    }
    // SVG's y grows downwards, so the height is subtracted from the baseline at 370: with highest
    // = 4, a speedup of 2 lies at 370 - 155 = 215.
    double y(double speedup) const {
        return Height - Bottom - speedup / highest * (Height - Top - Bottom);
    }
};

// Up to the last count scanned across; up, half a step above the highest figure drawn,
// to a whole speedup.
ScaleFrame ScaleFrameOf(const Figures& figures, const Scaling& scaling) {
    ScaleFrame frame;
    // Needs at least one point, and the last must have the greatest count, or the others would be
    // drawn past the right margin.
    frame.most = scaling.Points.back().Processors;
    double highest = figures.Ceiling;
    for (const ScalingPoint& point : scaling.Points) {
        // Only the bound is looked at among the models; the other two curves fit the picture as
        // long as they do not exceed it or the ceiling.
        highest = std::max(highest, point.Predicted.Bound);
        if (point.Measured) {
            highest = std::max(highest, point.Measured->Max);
        }
    }
    // A figure of 3.2 gives an axis to 4, and 3.6 one to 5, so the top grid line is a whole number
    // and the highest mark stays clear of it.
    frame.highest = std::ceil(highest + 0.5);
    return frame;
}

// The three models, as curves and in the legend.
struct Curve {
    const char* name;
    const char* colour;
    const char* dash;
    double ModelSpeedups::*value;
};
// Adding an entry here draws another curve and another legend row. The name goes unescaped into an
// attribute and into text, so it must hold no quotes, ampersands or angle brackets.
const Curve ModelCurveStyles[] = {
    {"granica: min(p, praca / najdłuższe zadanie)", "#222222", "", &ModelSpeedups::Bound},
    {"równy podział procesorów między zadania", "#1f77b4", "6 4", &ModelSpeedups::EqualShare},
    {"kolejno, każde zadanie do końca na jednym procesorze", "#ff7f0e", "2 3",
     &ModelSpeedups::ListScheduling}};

std::string CurveDashes(const Curve& curve) {
    // An empty dash pattern leaves the attribute out, which makes the line solid.
    return *curve.dash ? std::string(" stroke-dasharray=\"") + curve.dash + "\"" : "";
}

// The grid of whole speedups, the counts of processors and the axes' names.
std::string ScaleAxes(const ScaleFrame& f) {
    std::string svg;
    for (int s = 0; s <= static_cast<int>(f.highest); ++s) {
        svg += "<line x1=\"" + SvgNumber(f.Left) + "\" y1=\"" + SvgNumber(f.y(s)) + "\" x2=\"" +
               SvgNumber(f.Width - f.Right) + "\" y2=\"" + SvgNumber(f.y(s)) +
               "\" stroke=\"#e5e5e5\"/>\n<text x=\"" + SvgNumber(f.Left - 8) + "\" y=\"" +
               SvgNumber(f.y(s) + 4) + "\" text-anchor=\"end\">" + std::to_string(s) + "</text>\n";
    }
    // Labels thin out as the axis gets crowded: up to 12 every count is named, up to 24 every
    // second, then every fourth. Counting starts at 1, so 16 processors show 1, 3, ... 15 and the
    // last count goes without a label.
    const int step = f.most > 24 ? 4 : f.most > 12 ? 2 : 1;
    for (int p = 1; p <= f.most; p += step) {
        svg += "<text x=\"" + SvgNumber(f.x(p)) + "\" y=\"" + SvgNumber(f.Height - f.Bottom + 18) +
               "\" text-anchor=\"middle\">" + std::to_string(p) + "</text>\n";
    }
    svg += "<text x=\"" + SvgNumber((f.Left + f.Width - f.Right) / 2) + "\" y=\"" +
           SvgNumber(f.Height - f.Bottom + 38) + "\" text-anchor=\"middle\">procesory</text>\n";
    svg += "<text x=\"16\" y=\"" + SvgNumber(f.Top - 12) + "\">przyspieszenie</text>\n";
    return svg;
}

std::string ModelCurves(const ScaleFrame& f, const Scaling& scaling) {
    std::string svg;
    for (const Curve& curve : ModelCurveStyles) {
        std::string points;
        for (const ScalingPoint& point : scaling.Points) {
            // The member pointer picks this curve's figure out of the point's predictions, so one
            // loop serves all the models.
            points += SvgNumber(f.x(point.Processors)) + "," +
                      SvgNumber(f.y(point.Predicted.*(curve.value))) + " ";
        }
        svg += "<polyline class=\"model\" data-model=\"" + std::string(curve.name) +
               "\" points=\"" + points + "\" fill=\"none\" stroke=\"" + curve.colour +
               "\" stroke-width=\"2\"" + CurveDashes(curve) + "/>\n";
    }
    return svg;
}

// The measured points with their whiskers from the least to the greatest pair.
std::string MeasuredPoints(const ScaleFrame& f, const Scaling& scaling) {
    std::string svg;
    for (const ScalingPoint& point : scaling.Points) {
        // A count may have predictions but no measurement; it then gets no mark, while the curves
        // still pass through it.
        if (!point.Measured) {
            continue;
        }
        const double px = f.x(point.Processors);
        svg += "<g class=\"measured\" data-processors=\"" + std::to_string(point.Processors) +
               "\" data-median=\"" + SvgNumber(point.Measured->Median, 4) + "\">\n";
        svg += "<line x1=\"" + SvgNumber(px) + "\" y1=\"" + SvgNumber(f.y(point.Measured->Min)) +
               "\" x2=\"" + SvgNumber(px) + "\" y2=\"" + SvgNumber(f.y(point.Measured->Max)) +
               "\" stroke=\"#d62728\" stroke-width=\"1.5\"/>\n";
        svg += "<circle cx=\"" + SvgNumber(px) + "\" cy=\"" +
               SvgNumber(f.y(point.Measured->Median)) + "\" r=\"5\" fill=\"#d62728\"/>\n</g>\n";
    }
    return svg;
}

std::string PlateauLabel(const ScaleFrame& f, const Figures& figures, char separator) {
    // A plateau beyond the last count scanned would put the label outside the axis.
    if (figures.Plateau > f.most) {
        return "";
    }
    return "<text x=\"" + SvgNumber(f.x(figures.Plateau)) + "\" y=\"" +
           SvgNumber(f.y(figures.Ceiling) - 10) + "\" font-size=\"12\">od " +
           FromProcessors(figures.Plateau) + " nie więcej niż " +
           Decimal(figures.Ceiling, 2, separator) + " razy: najdłuższe zadanie</text>\n";
}

std::string ScaleLegend(const ScaleFrame& f) {
    std::string svg;
    // Rows start at 432 and go down by 16, so three curves and the measured row end at 480, inside
    // the height of 500. More curves would need a larger bottom margin.
    double legendY = f.Height - f.Bottom + 62;
    for (const Curve& curve : ModelCurveStyles) {
        svg += "<line x1=\"" + SvgNumber(f.Left) + "\" y1=\"" + SvgNumber(legendY - 4) +
               "\" x2=\"" + SvgNumber(f.Left + 30) + "\" y2=\"" + SvgNumber(legendY - 4) +
               "\" stroke=\"" + curve.colour + "\" stroke-width=\"2\"" + CurveDashes(curve) +
               "/>\n<text x=\"" + SvgNumber(f.Left + 38) + "\" y=\"" + SvgNumber(legendY) + "\">" +
               curve.name + "</text>\n";
        legendY += 16;
    }
    svg += "<circle cx=\"" + SvgNumber(f.Left + 15) + "\" cy=\"" + SvgNumber(legendY - 4) +
           "\" r=\"5\" fill=\"#d62728\"/>\n<text x=\"" + SvgNumber(f.Left + 38) + "\" y=\"" +
           SvgNumber(legendY) +
           "\">zmierzone (mediana; kreska: od najmniej do najwięcej w parach)</text>\n";
    return svg;
}

}  // namespace

std::string ScalingSvg(const Choices& choices, const Figures& figures, const Scaling& scaling,
                       char separator) {
    const ScaleFrame frame = ScaleFrameOf(figures, scaling);
    std::string svg = SvgOpening(ScaleFrame::Width, ScaleFrame::Height, "sans-serif", 13);
    // An empty group draws nothing; it carries the figures as attributes of the picture.
    svg += "<g class=\"figures\" data-bound=\"" + SvgNumber(figures.Bound, 6) +
           "\" data-ceiling=\"" + SvgNumber(figures.Ceiling, 6) + "\" data-plateau=\"" +
           std::to_string(figures.Plateau) + "\"/>\n";
    svg +=
        "<text x=\"12\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Co dałoby więcej "
        "procesorów: " +
        ChoicesText(choices) + "</text>\n";
    // SVG paints in document order, so the grid must come first and the measured points after the
    // curves, or they would be covered.
    svg += ScaleAxes(frame);
    svg += ModelCurves(frame, scaling);
    svg += MeasuredPoints(frame, scaling);
    svg += PlateauLabel(frame, figures, separator);
    svg += ScaleLegend(frame);
    svg += "</svg>\n";
    return svg;
}
