"""Keys and certificates of the kind a user makes."""

import subprocess


def new_certificate(folder, name, der=False):
    """A self-signed certificate and its key, `name`.crt and `name`.key; gives the certificate."""
    subprocess.run(["openssl", "req", "-new", "-x509", "-newkey", "rsa:2048", "-nodes",
                    "-subj", f"/CN={name}", "-keyout", str(folder / f"{name}.key"),
                    "-outform", "DER" if der else "PEM", "-out", str(folder / f"{name}.crt")],
                   check=True, capture_output=True)
    return (folder / f"{name}.crt").read_bytes()
