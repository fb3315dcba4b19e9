// A small app as a web developer writes it: the package imported by its
// name, and the symbol drawn as SVG and PNG once the package is ready.
import { png, ready, svg } from "vexlo";

const data = "Vexlo 128";
ready
    .then(() => {
        document.getElementById("svg").innerHTML = svg(data).picture;
        const image = document.getElementById("png");
        image.src = URL.createObjectURL(new Blob([png(data).picture], { type: "image/png" }));
        return image.decode();
    })
    .then(
        () => (document.documentElement.dataset.ready = "true"),
        (error) => {
            document.body.textContent = String(error);
            document.documentElement.dataset.ready = "failed";
        },
    );
